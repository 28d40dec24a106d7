#pragma once
// What the main page's help line shows: the help of the button under the
// mouse (on any skinned page), else the status of a write, else what the
// window says at rest.
#include <QString>

namespace orvik {

class TSkin;
struct TSkinButton;

class HelpLineState {
 public:
  // The mouse entered or left a button. True when the line is to change: an
  // entry, or the leave of the button entered last (any other leave changes
  // nothing).
  bool Hover(TSkin& page, TSkinButton& button, bool entering);
  // The pages are gone or rebuilt.
  void Forget();
  // The line's text. A button's own help text beats the status of a write; a
  // button that only names itself (its caption or hint) does not.
  QString Text(const QString& status, const QString& atRest) const;

 private:
  TSkin* page_ = nullptr;
  TSkinButton* button_ = nullptr;
  QString hover_;     // the help text of that button, taken when the mouse entered it
  bool own_ = false;  // it has a help text of its own, not only its caption
};

}  // namespace orvik
