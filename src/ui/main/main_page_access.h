#pragma once
// What a screen reader says for the main page's fields that show a picture
// instead of text, and for the buttons every window names alike.
namespace orvik {

class TSkin;

// The names of the buttons that mean the same on every page ("Exit" closes
// a window), for pages that give them no text of their own.
void RegisterCommonAccessibleNames();
// Roles and names of the main page's fields.
void DescribeMainPage(TSkin& page);

}  // namespace orvik
