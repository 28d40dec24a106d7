#pragma once
// The keyboard answer of a skinned dialog: Enter does what its "Ok" does,
// Escape what its "Cancel" (or, without one, its "Exit") does.
class QKeyEvent;

namespace orvik {

class TSkin;

// True when the key answered the dialog (the page's callback ran).
bool AnswerDialogKey(TSkin* page, const QKeyEvent& event);

}  // namespace orvik
