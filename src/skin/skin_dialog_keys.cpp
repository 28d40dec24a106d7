#include "skin/skin_dialog_keys.h"

#include <QKeyEvent>

#include "skin/skin.h"

namespace orvik {

namespace {

// Fires the first of the names the page has and allows.
bool FireFirst(TSkin& page, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (!page.FindButton(name)) continue;
    if (!page.IsEnabled(name)) return false;
    page.FireEvent(name);
    return true;
  }
  return false;
}

}  // namespace

bool AnswerDialogKey(TSkin* page, const QKeyEvent& event) {
  if (!page || (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return FireFirst(*page, {"Ok"});
    case Qt::Key_Escape:
      return FireFirst(*page, {"Cancel", "Exit"});
    default:
      return false;
  }
}

}  // namespace orvik
