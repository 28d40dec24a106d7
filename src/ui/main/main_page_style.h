#pragma once
// The looks and language texts of the main page's buttons.
namespace orvik {

class TSkin;

// Caption styles and help texts, set once when the page is built.
void ApplyMainPageStyles(TSkin& page);
// Captions from the language table, set whenever the language changes.
void ApplyMainPageCaptions(TSkin& page);

}  // namespace orvik
