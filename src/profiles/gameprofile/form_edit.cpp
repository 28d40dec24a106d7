#include "profiles/gameprofile/form_edit.h"

#include <QApplication>
#include <QLineEdit>

#include "profiles/gameprofile/game_profile_host.h"
#include "profiles/gameprofile/game_profiles.h"
#include "skin/mask_region.h"
#include "skin/skin.h"
#include "skin/skin_dialog_keys.h"
#include "skin/skin_image.h"

namespace orvik {
namespace {

QLineEdit* MakeEdit(QWidget* form, const char* name, int maxLength) {
  auto* edit = new QLineEdit(form);
  edit->setObjectName(name);
  // QLineEdit counts UTF-16 units, as the fields do: 20 for a name leaves room for the terminator
  // in its 21-unit field.
  edit->setMaxLength(maxLength);
  edit->setFrame(false);
  edit->setContextMenuPolicy(Qt::NoContextMenu);
  edit->hide();  // until a page embeds it
  return edit;
}

QString ToQ(const std::u16string& text) { return QString::fromStdU16String(text); }

// The watch stays off for as long as the editor is open, also when the page
// cannot be built.
class WatchSuspension {
 public:
  explicit WatchSuspension(GameProfileHost& host) : host_(host) { host_.SuspendForegroundWatch(true); }
  ~WatchSuspension() { host_.SuspendForegroundWatch(false); }
  WatchSuspension(const WatchSuspension&) = delete;
  WatchSuspension& operator=(const WatchSuspension&) = delete;

 private:
  GameProfileHost& host_;
};

}  // namespace

TFormEdit::TFormEdit(QString skinFolder, GameProfileHost& host)
    : TSkinnedModal("TFormEdit", std::move(skinFolder)),
      host_(host),
      runner_([](TFormEdit& form) { return form.exec(); }),
      chooser_(&ChooseExecutable) {
  Surface()->setObjectName("Image1");
}

// The edits are made when the editor first opens: the program starts without
// them, and most sessions never open the editor.
void TFormEdit::MakeEdits() {
  if (nameEdit_) return;
  nameEdit_ = MakeEdit(this, "TntEditName", GAME_PROFILE_NAME_MAX);
  pathEdit_ = MakeEdit(this, "TntEditExeName", GAME_PROFILE_PATH_MAX);
  nameEdit_->installEventFilter(this);
  pathEdit_->installEventFilter(this);
}

TFormEdit::~TFormEdit() {
  qApp->removeEventFilter(this);
  FreePage();
}

int TFormEdit::ShowGameProfiles(const QString& skinFile, TGameProfileSet& set, const QRect& bounds) {
  // Modal: a second opening while one runs (from a timer or a device event)
  // counts as cancelled.
  if (IsRunning()) return GAME_PROFILE_CANCEL;
  MakeEdits();
  WatchSuspension watchOff(host_);
  FreePage();
  working_ = set;
  caller_ = &set;
  int result = GAME_PROFILE_CANCEL;
  if (BuildPage(skinFile, bounds)) {
    const int answer = RunModal([this] {
      // Presses anywhere in the program commit or revert the edits.
      qApp->installEventFilter(this);
      setResult(0);
      const int r = runner_(*this);
      qApp->removeEventFilter(this);
      return r;
    });
    result = answer == GAME_PROFILE_OK ? GAME_PROFILE_OK : GAME_PROFILE_CANCEL;
    hide();
  }
  FreePage();
  caller_ = nullptr;
  if (result == GAME_PROFILE_OK) set = working_;
  return result;
}

bool TFormEdit::BuildPage(const QString& skinFile, const QRect& bounds) {
  if (!LoadPage(skinFile, [this](TSkin& page, TSkinButton& button) { PageEvent(page, button); }))
    return false;
  if (bounds.isEmpty())
    PlacePage(host_.MainWindowBounds(), true, host_.MainWindowWidget());
  else
    PlacePage(bounds, false, host_.MainWindowWidget());
  StyleGameProfilePage(*Page());
  std::array<QString, GAME_PROFILE_COUNT> names;
  for (int p = 0; p < GAME_PROFILE_COUNT; ++p)
    names[static_cast<std::size_t>(p)] = ToQ(GetSetName(working_, p));
  StyleProfileRadios(*Page(), names, working_.current);
  Page()->EmbedControl(kNameArea, nameEdit_, true, kSkinKeepColor, kSkinKeepColor);
  Page()->EmbedControl(kPathArea, pathEdit_, false, kSkinKeepColor, kSkinKeepColor);
  ShowProfile(working_.current);
  Page()->Repaint();
  return true;
}

void TFormEdit::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The edits start hidden, so focus goes to the name only once the page has made it visible.
  // Selecting it all lets typing replace the old name.
  if (nameEdit_->isVisible() && nameEdit_->isEnabled()) {
    nameEdit_->setFocus();
    nameEdit_->selectAll();
  }
}

void TFormEdit::ShowProfile(int profile) {
  if (profile < 0 || profile >= GAME_PROFILE_COUNT) return;
  working_.current = profile;
  nameEdit_->setText(ToQ(GetSetName(working_, profile)));
  pathEdit_->setText(ToQ(GetSetPath(working_, profile)));
  chooserPath_ = pathEdit_->text();
  if (Page()) Page()->SetChecked(ProfileRadioName(profile), true);
  RefreshCaption();
}

void TFormEdit::RefreshCaption() {
  if (Page()) Page()->SetCaption(ProfileRadioName(working_.current), nameEdit_->text());
}

// A left press passes the application filter before it reaches a widget, and that filter commits
// the visible edits. Ok and Apply rely on this and do not read the edits themselves.
void TFormEdit::PageEvent(TSkin&, TSkinButton& button) {
  const QString name = button.name;
  if (name == "browser")
    BrowseProgram();
  else if (name == "Ok")
    done(GAME_PROFILE_OK);
  else if (name == "Cancel" || name == "Exit")
    done(GAME_PROFILE_CANCEL);
  else if (name == "Profile Apply")
    Apply();
  else if (name == "Import")
    Import();
  else if (name == "Export")
    host_.ExportProfile(working_.current);
  else if (const int profile = ProfileRadioIndex(name); profile >= 0)
    ShowProfile(profile);
}

void TFormEdit::Apply() {
  if (!caller_) return;
  *caller_ = working_;
  CommitGameProfiles(host_, *caller_);
}

void TFormEdit::Import() {
  if (!caller_) return;
  const int current = working_.current;
  // A cancelled or refused import leaves the editor as it is.
  if (!host_.ImportProfile(current)) return;
  ReloadGameProfiles(host_, *caller_);
  caller_->current = current;
  working_ = *caller_;
  for (int p = 0; p < GAME_PROFILE_COUNT; ++p)
    if (Page()) Page()->SetCaption(ProfileRadioName(p), ToQ(GetSetName(working_, p)));
  ShowProfile(current);
  CommitGameProfiles(host_, *caller_);
}

void TFormEdit::CloseEditor() {
  if (IsRunning()) done(GAME_PROFILE_CANCEL);
}

}  // namespace orvik
