#pragma once
// What a screen reader says for the fields of the mouse's pages that show no
// text of their own (a DPI box shows a number, a button field its function,
// a colour cell a colour): their names, in the current language.
class QString;

namespace orvik {

class TSkin;

// Names the fields of page index (Q48317_PAGE_*); again after a language change.
void DescribeQ48317Page(TSkin& page, int index);

}  // namespace orvik
