#include "messagebox/message_box.h"

#include <array>

#include "skin/mask_region.h"
#include "skin/skin.h"
#include "skin/skin_dialog_keys.h"
#include "skin/skin_image.h"
#include "text/language_font.h"

namespace orvik {
namespace {

using Colors = std::array<SkinColor, 4>;
constexpr Colors kWhite{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
constexpr Colors kAnswerColors{0xC0C0C0, 0x131BE4, 0xFFFFFF, 0x4B4B4B};

}  // namespace

TFormHint::TFormHint(QString skinFolder, QWidget* anchor)
    : TSkinnedModal("TFormHint", std::move(skinFolder)), anchor_(anchor) {}

TFormHint::~TFormHint() = default;

int TFormHint::Show(const QString& skinFile, const QString& message, const QString& title,
                    const QString& secondLine, const MessageBoxAnswers& answers) {
  // Modal, and its page is freed before it returns: a second question while
  // one is open (from a timer or a device event) counts as declined.
  if (IsRunning()) return MESSAGE_BOX_CANCEL;
  if (!LoadPage(skinFile, [this](TSkin& page, TSkinButton& button) { BoxEvent(page, button); }))
    return MESSAGE_BOX_CANCEL;
  PlacePage(DialogBounds(anchor_), true, anchor_.data());
  StylePage(message, title, secondLine, answers);
  Page()->Repaint();
  const int result = RunModal([this] { return exec(); });
  FreePage();
  if (result == MESSAGE_BOX_OK || result == MESSAGE_BOX_OTHER) return result;
  return MESSAGE_BOX_CANCEL;
}

void TFormHint::StylePage(const QString& message, const QString& title, const QString& secondLine,
                          const MessageBoxAnswers& answers) {
  TSkin& page = *Page();
  page.SetCaptionStyle("Caption Title", title.isEmpty() ? GetQText(ROW_WARNING) : title, -1, 10, kFontBold,
                       kWhite, true, false, true);
  page.SetCaptionStyle("Caption Message", message, -1, 9, kFontBold, kWhite, true, true, true);
  page.SetCaptionStyle("Caption Message1", secondLine, 0, 9, kFontBold, kWhite, true, false, true);
  const auto either = [](const QString& text, int row) { return text.isEmpty() ? GetQText(row) : text; };
  page.SetCaptionStyle("Ok", either(answers.ok, ROW_CONFIRM), 0, 8, 0, kAnswerColors);
  page.SetCaptionStyle("Cancel", either(answers.cancel, ROW_CANCEL), 0, 8, 0, kAnswerColors);
  if (page.FindButton("Other")) page.SetCaptionStyle("Other", answers.other, 0, 8, 0, kAnswerColors);
}

void TFormHint::BoxEvent(TSkin&, TSkinButton& button) {
  if (button.name == "Ok")
    done(MESSAGE_BOX_OK);
  else if (button.name == "Other")
    done(MESSAGE_BOX_OTHER);
  else if (button.name == "Cancel" || button.name == "Exit")
    done(MESSAGE_BOX_CANCEL);
}

void TFormHint::CloseBox() {
  if (IsRunning()) done(MESSAGE_BOX_CANCEL);
}

int ShowMessageBox(TFormHint* box, const QString& skinFile, const QString& message, const QString& title,
                   const QString& secondLine, const MessageBoxAnswers& answers) {
  return box ? box->Show(skinFile, message, title, secondLine, answers) : MESSAGE_BOX_CANCEL;
}

}  // namespace orvik
