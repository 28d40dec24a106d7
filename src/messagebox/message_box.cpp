#include "messagebox/message_box.h"

#include <array>

#include "skin/mask_region.h"
#include "skin/skin.h"
#include "skin/skin_dialog_keys.h"
#include "skin/skin_image.h"
#include "text/language_font.h"

namespace orvik {
namespace {

TFormHint* g_instance = nullptr;

using Colors = std::array<SkinColor, 4>;
constexpr Colors kWhite{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
constexpr Colors kAnswerColors{0xC0C0C0, 0x131BE4, 0xFFFFFF, 0x4B4B4B};

constexpr int kWarningRow = 136;
constexpr int kConfirmRow = 80;
constexpr int kCancelRow = 82;

}  // namespace

TFormHint::TFormHint(QString skinFolder, QWidget* anchor)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), skinFolder_(std::move(skinFolder)), anchor_(anchor) {
  setObjectName("TFormHint");
  PrepareShapedWindow(this);
  setModal(true);
  image_ = new TSkinImage(this);
  g_instance = this;
}

TFormHint::~TFormHint() {
  page_.reset();
  if (g_instance == this) g_instance = nullptr;
}

TFormHint* TFormHint::Instance() { return g_instance; }

int TFormHint::Show(const QString& skinFile, const QString& message, const QString& title,
                    const QString& secondLine, const MessageBoxAnswers& answers) {
  // Modal, and its page is freed before it returns: a second question while
  // one is open (from a timer or a device event) counts as declined.
  if (showing_) return MESSAGE_BOX_CANCEL;
  HidePageControls(this);
  page_.reset();
  page_ = CreateSkin(skinFolder_, skinFile, this, image_,
                     [this](TSkin& page, TSkinButton& button) { BoxEvent(page, button); });
  if (!page_) return MESSAGE_BOX_CANCEL;
  resize(image_->size());
  page_->PlaceWindow(DialogBounds(anchor_), true, 0xFFFFFF, anchor_.data());
  StylePage(message, title, secondLine, answers);
  page_->Repaint();
  showing_ = true;
  const int result = exec();
  showing_ = false;
  page_.reset();
  if (result == MESSAGE_BOX_OK || result == MESSAGE_BOX_OTHER) return result;
  return MESSAGE_BOX_CANCEL;
}

void TFormHint::StylePage(const QString& message, const QString& title, const QString& secondLine,
                          const MessageBoxAnswers& answers) {
  TSkin& page = *page_;
  page.SetCaptionStyle("Caption Title", title.isEmpty() ? GetQText(kWarningRow) : title, -1, 10, kFontBold,
                       kWhite, true, false, true);
  page.SetCaptionStyle("Caption Message", message, -1, 9, kFontBold, kWhite, true, true, true);
  page.SetCaptionStyle("Caption Message1", secondLine, 0, 9, kFontBold, kWhite, true, false, true);
  const auto either = [](const QString& text, int row) { return text.isEmpty() ? GetQText(row) : text; };
  page.SetCaptionStyle("Ok", either(answers.ok, kConfirmRow), 0, 8, 0, kAnswerColors);
  page.SetCaptionStyle("Cancel", either(answers.cancel, kCancelRow), 0, 8, 0, kAnswerColors);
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

void TFormHint::keyPressEvent(QKeyEvent* event) {
  if (AnswerDialogKey(page_.get(), *event)) return;
  QDialog::keyPressEvent(event);
}

void TFormHint::CloseBox() {
  if (showing_) done(MESSAGE_BOX_CANCEL);
}

int ShowMessageBox(const QString& skinFile, const QString& message, const QString& title,
                   const QString& secondLine, const MessageBoxAnswers& answers) {
  TFormHint* box = TFormHint::Instance();
  return box ? box->Show(skinFile, message, title, secondLine, answers) : MESSAGE_BOX_CANCEL;
}

void CloseMessageBox() {
  if (TFormHint* box = TFormHint::Instance()) box->CloseBox();
}

}  // namespace orvik
