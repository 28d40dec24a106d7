#include "ui/main/help_line_state.h"

#include "skin/skin.h"
#include "text/language_font.h"

namespace orvik {
namespace {

QString HelpTextOf(const TSkinButton& b) {
  if (!b.helpOnHover) return {};
  if (b.helpTextId >= 0) return GetQText(b.helpTextId);
  if (!b.helpText.isEmpty()) return b.helpText;
  if (!b.hint.isEmpty()) return b.hint;
  return b.caption;
}

}  // namespace

bool HelpLineState::Hover(TSkin& page, TSkinButton& button, bool entering) {
  // The pair only tells the matching leave; the button may belong to a page
  // (a message box) that is gone before the line changes again, so its text
  // is taken now.
  if (entering) {
    page_ = &page;
    button_ = &button;
    hover_ = HelpTextOf(button);
    own_ = button.helpTextId >= 0 || !button.helpText.isEmpty();
    return true;
  }
  if (page_ != &page || button_ != &button) return false;
  Forget();
  return true;
}

void HelpLineState::Forget() {
  page_ = nullptr;
  button_ = nullptr;
  hover_.clear();
  own_ = false;
}

QString HelpLineState::Text(const QString& status, const QString& atRest) const {
  if (!hover_.isEmpty() && (own_ || status.isEmpty())) return hover_;
  if (!status.isEmpty()) return status;
  return atRest;
}

}  // namespace orvik
