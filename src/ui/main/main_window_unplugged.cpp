// The window while no mouse is plugged in: it stays open and says so where
// the pages were (with the reason and the fix when the mouse is there but may
// not be opened), and shows the pages again when the mouse comes back.
#include <QLabel>

#include "macros/keysetting/form_setup.h"
#include "skin/skin.h"
#include "text/core/text_rows.h"
#include "text/language_font.h"
#include "ui/main/main_window.h"
#include "ui/main/tray_icon.h"
#include "ui/runtime/window_dialogs.h"

namespace orvik {

void TForm1::RefreshUnpluggedPanel() {
  const bool unplugged = slots_.PresentCount() == 0 && mainPage_ && !pageRect_.isEmpty();
  if (!unplugged) {
    if (unpluggedPanel_) unpluggedPanel_->hide();
    return;
  }
  if (!unpluggedPanel_) {
    unpluggedPanel_ = new QLabel(this);
    unpluggedPanel_->setObjectName("UnpluggedPanel");
    unpluggedPanel_->setAlignment(Qt::AlignCenter);
    unpluggedPanel_->setWordWrap(true);
    unpluggedPanel_->setTextFormat(Qt::PlainText);
    unpluggedPanel_->setMargin(24);
    // The pages' own dark ground, so the window keeps its look.
    unpluggedPanel_->setStyleSheet("QLabel { background: #141414; color: #C0C0C0; }");
  }
  QFont f = font();
  f.setPointSize(12);
  f.setBold(true);
  unpluggedPanel_->setFont(f);
  const QString& notice = Tray().AccessNotice();
  unpluggedPanel_->setText(GetQText(ROW_MOUSE_NOT_CONNECTED) + "\n\n" +
                           (notice.isEmpty() ? GetQText(ROW_PLUG_IN_HINT) : notice));
  unpluggedPanel_->setGeometry(pageRect_);
  unpluggedPanel_->raise();
  unpluggedPanel_->show();
}

void TForm1::SetAccessNotice(const QString& tooltip, const QString& title, const QString& text) {
  Tray().SetAccessNotice(tooltip, title, text);
  // The open window tells the same reason where the pages were.
  RefreshUnpluggedPanel();
}

void TForm1::CloseMainWindowNonFinal() {
  // An open window stays open: it says the mouse is gone and keeps any edits
  // for when it comes back.
  if (isVisible()) {
    // The pages are covered now: the key-setting dialog of one of them goes
    // as cancelled, so no button of a mouse that is gone is changed from it.
    if (dialogs_) dialogs_->KeySetting().CloseWithOwner();
    RefreshUnpluggedPanel();
    RefreshHelpLine();
    return;
  }
  closeIntent_ = CloseIntent::Discard;
  close();
}

}  // namespace orvik
