// The marks of the profiles that hold unapplied edits on the main page and
// in the profile menu.
#include <QMenu>

#include "lifecycle/application.h"
#include "skin/skin.h"
#include "text/core/text_rows.h"
#include "text/language_font.h"
#include "ui/main/main_window.h"
#include "ui/main/tray_icon.h"

namespace orvik {
namespace {

// Appended to a profile's caption while it holds unapplied edits.
constexpr char kEditMark = '*';
// Appended to the caption of the profile the mouse uses.
constexpr const char16_t* kActiveMark = u"\u2022";

}  // namespace

void TForm1::RefreshEditMarks() {
  RefreshTray();  // its check follows the mouse's profile too
  TClassDevice* device = ShownDevice();
  const int active = edits_.MouseProfile();
  const QList<QAction*> items = profileMenu_->actions();
  for (int k = 0; k < PROFILE_COUNT; ++k) {
    const bool edited = device && device->HasUnappliedEdits(k);
    if (k < items.size()) {
      QString text = items[k]->text();
      const QString mark = QString(" ") + QChar(kEditMark);
      if (text.endsWith(mark)) text.chop(mark.size());
      items[k]->setText(edited ? text + mark : text);
      // The check is the mouse's profile; the default (bold) item the shown one.
      items[k]->setCheckable(true);
      items[k]->setChecked(k == active);
    }
    if (!mainPage_) continue;
    const QString name = QString("Profile%1").arg(k + 1);
    const QString label = GetQText(ROW_PROFILE) + QString::number(k + 1);
    QString caption = label;
    if (k == active) caption += QString::fromUtf16(kActiveMark);
    if (edited) caption += QChar(kEditMark);
    TSkinButton* b = mainPage_->FindButton(name);
    if (!b) continue;
    b->helpOnHover = true;
    b->helpTextId = -1;
    b->helpText = GetQTextWith(k == active ? ROW_ACTIVE_PROFILE_HELP : ROW_SHOWS_PROFILE_HELP, {label});
    if (b->caption != caption) mainPage_->SetCaption(name, caption);
  }
  RefreshHelpLine();
  if (!mainPage_) return;
  if (TSkinButton* cancel = mainPage_->FindButton("Cancel")) {
    const QStringList edited = edits_.EditedProfileLabels();
    cancel->helpOnHover = true;
    cancel->helpTextId = -1;
    cancel->helpText =
        edited.isEmpty() ? GetQText(ROW_HELP_CANCEL) : GetQTextWith(ROW_CANCEL_DISCARDS, {edited.join(", ")});
  }
}

}  // namespace orvik
