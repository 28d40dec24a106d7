#include "ui/main/main_window.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSessionManager>

#include "base/ini_file.h"
#include "base/instance_message.h"
#include "base/startup_trace.h"
#include "bindings/macro_store.h"
#include "lifecycle/application.h"
#include "macros/manager/macro_manager.h"
#include "skin/mask_region.h"
#include "skin/skin.h"
#include "skin/skin_accessible.h"
#include "skin/skin_image.h"
#include "text/core/current_language.h"
#include "text/language_font.h"
#include "ui/main/core/main_page_names.h"
#include "ui/main/core/private_messages.h"
#include "ui/main/instance_requests.h"
#include "ui/main/main_page_access.h"
#include "ui/main/main_page_style.h"
#include "ui/main/profile_file_watch.h"
#include "ui/main/tray_icon.h"
#include "ui/runtime/window_dialogs.h"
#include "update/window/form_update.h"

namespace orvik {

QString UserGuidePath(const std::filesystem::path& skinFolder) {
  // Beside the skin folder in the build tree or an unpacked copy; under
  // share/doc/ when installed (the skin lives in share/orvik-mouse/skins/).
  const std::filesystem::path skins = (skinFolder / ".").lexically_normal();
  for (const char* up : {"..", "../.."}) {
    const std::filesystem::path guide = (skins / up / "doc/orvik-mouse/index.html").lexically_normal();
    std::error_code error;
    if (std::filesystem::is_regular_file(guide, error)) return QString::fromStdString(guide.string());
  }
  return {};
}

WebAddresses ReadWebAddresses(const std::filesystem::path& configFolder,
                              const std::filesystem::path& skinFolder) {
  // Read only: the addresses are the user's to set; nothing is written back.
  const IniDocument ini = IniDocument::Load(configFolder / "config_main.ini");
  const auto get = [&ini](const char* key) {
    return QString::fromStdString(ini.Get("Web", key).value_or("")).trimmed();
  };
  WebAddresses web;
  web.help = get("Help");
  if (web.help.isEmpty()) web.help = UserGuidePath(skinFolder);
  web.site = get("Site");
  const char* keys[] = {"Home", "Downloads", "Facebook", "Instagram", "Twitter", "YouTube"};
  for (std::size_t i = 0; i < web.pages.size(); ++i) web.pages[i] = get(keys[i]);
  if (web.pages[0].isEmpty()) web.pages[0] = web.site;
  return web;
}

namespace {

// Stands behind fileDialog_ until SetFileDialog replaces it. It blocks until the user has chosen,
// and an empty result means no file.
QString DefaultFileDialog(QWidget* parent, bool save, const QString& folder, const QString& filter,
                          const QString& proposedName, const QString& defaultSuffix) {
  QFileDialog dialog(parent, QString(), folder, filter);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving may name a file that does not exist yet; opening must pick one that does.
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // One leading dot is cut, so ".abc" and "abc" both give "abc".
  dialog.setDefaultSuffix(defaultSuffix.startsWith('.') ? defaultSuffix.mid(1) : defaultSuffix);
  if (!proposedName.isEmpty()) dialog.selectFile(proposedName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace

TForm1::TForm1(Application& app, Clock& clock, ShellSeams seams)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      app_(app),
      clock_(clock),
      seams_(seams),
      slots_(app.devices),
      busy_(
          *this, [this] { return desktop_ ? desktop_->Tray().Menu() : nullptr; },
          [this](bool busy) { BusyChanged(busy); }),
      edits_(slots_, busy_, clock, EditsHooks()),
      files_(
          slots_, edits_, this,
          [this](bool save, const QString& folder, const QString& filter, const QString& proposed,
                 const QString& suffix) { return fileDialog_(this, save, folder, filter, proposed, suffix); },
          [this] { SwitchProfile(-1, -1); }),
      session_(
          *this, slots_, busy_, clock,
          [this](const QString& title, const QString& text, bool warning) {
            Tray().Notify(title, text, warning);
          },
          [this] { return app_.flags.HidEventsEnabled && !app_.IsTerminating(); }),
      programs_(
          seams.foreground, slots_,
          [this](int profile, int slot) {
            PostPrivateMessage(WM_SELECT_PROFILE, MakeSelectProfileParam(profile, slot), AppHandle());
          },
          [this](const QString& title, const QString& text) { Tray().Notify(title, text, false); }),
      messages_(app.flags, slots_, *this, session_, programs_, seams.shell, AppHandle(), MessageHooks()),
      end_(clock, slots_,
           [this] {
             finalClose_ = true;
             close();
             app_.Terminate();
           }),
      windows_(PageWindowsHooks(), PageWindowsSeams{seams.shell, seams.keys, seams.keyNames}, clock, slots_,
               *this, files_, programs_, app.flags, app.folders) {
  setObjectName("TForm1");
  // What task switchers show and a screen reader says for the window.
  setWindowTitle(QStringLiteral("Orvik Mouse"));
  SetSkinTextSource([](int row) { return GetQText(row); });
  RegisterCommonAccessibleNames();
  PrepareShapedWindow(this);
  setAttribute(Qt::WA_QuitOnClose, false);
  image_ = new TSkinImage(this);
  fileDialog_ = DefaultFileDialog;
  menuRunner_ = [](QMenu* menu, QPoint at) { return menu->exec(at); };
  profileMenu_ = new QMenu(this);
  languageMenu_ = new QMenu(this);
  deviceMenu_ = new QMenu(this);
  SkinEnv().helpLine = [this](TSkin& page, TSkinButton& button, bool entering) {
    HelpLine(page, button, entering);
  };
  // A dragged page tells this window with the values its handler checks.
  SkinEnv().windowMovedWParam = InstanceCommand;
  SkinEnv().windowMovedLParam = InstanceMarker;
  TrayCommands trayCommands;
  trayCommands.config = [this] { ConfigClick(); };
  trayCommands.exit = [this] { TrayExitClick(); };
  trayCommands.profile = [this](int profile) {
    if (TClassDevice* shown = ShownDevice(); shown && shown->IsPresent(true))
      ApplyProfile(profile, CurrentDevice());
  };
  trayCommands.aboutToShow = [this] { RefreshTray(); };
  desktop_ = std::make_unique<DesktopShell>(*this, app_.folders, app_.flags, seams_.tray, seams_.keys,
                                            seams_.x11Activate, std::move(trayCommands));
#if QT_CONFIG(sessionmanager)
  // The desktop session is ending: the counts are written now, while the
  // session manager still lets the program run.
  connect(qGuiApp, &QGuiApplication::commitDataRequest, this,
          [this](QSessionManager&) { edits_.DiscardAll(true); });
#endif
  if (seams_.rawInput)
    seams_.rawInput->SetHandler(
        [this](const RawMouseRecord& record) { session_.WmInput1MouseDataIn(record); });
}

TForm1::~TForm1() {
  ProgramEnd();
  SkinEnv().helpLine = nullptr;
  if (seams_.rawInput) seams_.rawInput->SetHandler({});
}

// What the parts ask of the window. The parts are made before the window's
// own body has run, so these only capture it.
EditsWindow TForm1::EditsHooks() {
  return EditsWindow{this, [this] { RefreshEditMarks(); }, [this] { RefreshHelpLine(); },
                     [this] { SendHostTickAll(-1); }};
}

MessageActions TForm1::MessageHooks() {
  return MessageActions{[this] { ExitClick(); }, [this] { ShowMainWindow(true, false); },
                        [this](const QString& text) {
                          if (mainPage_) mainPage_->SetCaption("Help Display", text);
                          return mainPage_ != nullptr;
                        }};
}

PageWindowsHost TForm1::PageWindowsHooks() {
  PageWindowsHost host;
  host.window = this;
  host.menuRunner = [this] { return menuRunner_; };
  host.buttonMenu = [this](QMenu* menu, TSkin& page, const QString& button) {
    return RunButtonPopup(menu, page, button);
  };
  host.macroFileDialog = [this](bool save, const QString& proposedName) {
    const QString file =
        fileDialog_(this, save, macroFolder_.Folder(), "Macro (*.macro)", proposedName, ".macro");
    macroFolder_.Remember(file);
    return file;
  };
  host.macroPageClosed = [this] { ShowMainPage(pageBeforeMacro_); };
  return host;
}

void TForm1::InstallStartupHooks() {
  StartupHooks& h = app_.hooks;
  h.chooseLanguage = [](int languageSetting) {
    LanguageState& language = CurrentLanguage();
    language.SetLanguageSetting(languageSetting);
    language.SetSystemLanguageId(SystemLanguageId(ReadLocaleEnvironment()));
    language.SelectLanguageTable();
  };
  // The program-wide settings files are checked (and repaired) once at start.
  h.loadLightSync = [this] {
    session_.LoadLightSync(app_.folders.ConfigFolder);
    auto store = std::make_unique<MacroStore>();
    LoadMacroStoreFile(app_.folders.ConfigFolder / MACRO_STORE_FILE_NAME, *store);
  };
  h.showTray = [this] {
    web_ = ReadWebAddresses(app_.folders.ConfigFolder, app_.folders.SkinFolder);
    ShowWebButtons();
    Tray().Show();
    SetTrayConnected(0);
    desktop_->FollowTray();
  };
  h.buildMainPage = [this] { return BuildMainPage(); };
  h.applyLanguage = [this] {
    BuildLanguageMenu();
    // The font first, as a change of language does: the captions are then
    // drawn once, in the language's font, instead of once in the default
    // font and again in the language's.
    ApplyLanguageFont();
    ApplyLanguageTexts();
  };
  h.giveTrayMenu = [this] { Tray().GiveMenu(); };
  h.hidChanged = [this] {
    session_.Discovery().SetShowOnFirstDevice(app_.flags.ShowOnFirstDevice);
    session_.Discovery().SetHidEventsEnabled(app_.flags.HidEventsEnabled);
    session_.Discovery().HidCtrlDeviceChange();
  };
  h.enableTray = [this] {
    Tray().Enable();
    // The trophies count from here: opening the mouse's own input (or the X
    // server's raw events) waits until the tray is ready and the mouse found.
    if (seams_.rawInput) seams_.rawInput->SetActive(true);
    // Settled now: the profiles are loaded and the window shows them.
    new ProfileFileWatch(this, app_.folders.ConfigFolder, slots_, *this, [this](const QString& text) {
      if (mainPage_) mainPage_->SetCaption("Help Display", text);
    });
  };
  h.startLightSyncTimer = [this] { session_.StartTicks(); };
  h.beforeEnd = [this] { ProgramEnd(); };
  app_.instanceHandlers.close = [this] { ExitClick(); };
  app_.instanceHandlers.show = [this] { ShowMainWindow(true, false); };
  app_.instanceHandlers.activate = [this](const std::string& token) {
    ShowMainWindow(true, false);
    desktop_->Activate(QString::fromStdString(token));
  };
  InstallInstanceRequests(app_.instanceHandlers, slots_, *this, busy_, app_.folders.ConfigFolder);
}

void TForm1::AttachBus(HidBus& bus) { session_.Discovery().Attach(bus); }

Q48317Host& TForm1::MouseHostFor(int slot) {
  mouseHosts_.push_back(std::make_unique<SlotMouseHost>(slot, slots_, busy_, edits_, windows_, *this));
  return *mouseHosts_.back();
}

QString TForm1::SkinFolderText() const { return QString::fromStdString(app_.folders.SkinFolder.string()); }

bool TForm1::BuildMainPage() {
  SkinMenusOnce();
  windows_.CloseMacroManager();
  mainPage_.reset();
  tabs_.fill(nullptr);
  help_.Forget();
  mainPage_ = CreateSkin(SkinFolderText(), "skin_main.ini", this, image_,
                         [this](TSkin& page, TSkinButton& button) { MainPageEvent(page, button); });
  if (!mainPage_) return false;
  StartupMark("main page: skin");
  // Minimum = maximum: tiling compositors float a fixed-size window at its size.
  setFixedSize(image_->size());
  const QScreen* screen = QGuiApplication::primaryScreen();
  mainPage_->PlaceWindow(screen ? screen->availableGeometry() : QRect(), true, 0xFFFFFF);
  if (TSkinButton* pos = mainPage_->FindButton("Page Pos")) {
    const SkinRect& r = pos->main.rect;
    pageRect_ = QRect(r.left, r.top, r.Width(), r.Height());
    mainPage_->SetVisible("Page Pos", false);
  }
  for (int slot = 0; slot < slots_.Count(); ++slot) {
    QCoreApplication::processEvents();
    TClassDevice* device = slots_.DeviceAt(slot);
    if (!device || !device->BuildPages(app_.folders.SkinFolder.string(), this, pageRect_.width(),
                                       pageRect_.height(), pageRect_.left(), pageRect_.top()))
      return false;
    StartupMark("main page: device pages");
  }
  StyleMainPage();
  FillProfileMenu();
  ShowWebButtons();
  slots_.SetCurrentDevice(0);
  return true;
}

void TForm1::StyleMainPage() {
  TSkin& page = *mainPage_;
  page.MakePicture("Language Flag", "Language Flag Image Rect");
  QStringList tabNames, profileNames;
  for (int k = 0; k < kTabCount; ++k) tabNames << QString("Page%1").arg(k + 1);
  for (int k = 0; k < kProfileButtonCount; ++k) profileNames << QString("Profile%1").arg(k + 1);
  page.MakeRadioGroup(tabNames, 0);
  for (int k = 0; k < kTabCount; ++k) {
    tabs_[k] = page.FindButton(tabNames[k]);
    page.SetVisible(tabNames[k], false);
  }
  DescribeMainPage(page);
  page.MakeRadioGroup(profileNames, 1);
  ApplyMainPageStyles(page);
  page.SetVisible("Device Image", false);
  page.MakePicture("Device Image", "");
  page.MakePicture("Battery Icon", "");
  batteryIndex_ = -1;
}

void TForm1::ShowWebButtons() {
  if (!mainPage_) return;
  mainPage_->SetEnabled("Help", !web_.help.isEmpty());
  mainPage_->SetEnabled("Web", !web_.site.isEmpty());
}

// Five items; their texts, like the page's captions, come with the language
// (FinishStartup), so no text is laid out before the tray is ready.
void TForm1::FillProfileMenu() {
  profileMenu_->clear();
  for (int k = 0; k < kProfileButtonCount; ++k) {
    QAction* item = profileMenu_->addAction(QString());
    item->setData(k);
  }
}

std::span<TClassDevice* const> TForm1::Devices() { return slots_.Devices(); }

int TForm1::CurrentDevice() const { return slots_.CurrentDevice(); }

void TForm1::ForgetMouseOnPages() {
  if (mainPage_) mainPage_->MouseLeave();
  for (int i = 0; i < slots_.Count(); ++i)
    if (TClassDevice* d = slots_.DeviceAt(i))
      for (auto& p : d->Pages)
        if (TSkin* skin = p ? p->BuiltSkin() : nullptr) skin->MouseLeave();
}

void TForm1::ProgramEnd() {
  // Runs at program end, before the devices go; the destructor's call finds
  // it done (the application object may be gone by then).
  if (ended_) return;
  ended_ = true;
  // However the event loop ended (the session manager quits it too), the
  // counts of this run reach their file.
  edits_.DiscardAll(true);
  session_.StopTicks();
  programs_.WatchPrograms(false, false);
  if (seams_.rawInput) seams_.rawInput->SetActive(false);
  desktop_->SetKeyCapture(false);
  // The manager lives in the macro page and holds the key capture's handler.
  windows_.CloseMacroManager();
  if (TFormUpdate* update = windows_.UpdateWindow(); update && update->isVisible()) update->done(2);
  help_.Forget();
  progress_.Forget();
  mainPage_.reset();
  for (int i = 0; i < slots_.Count(); ++i)
    if (TClassDevice* d = slots_.DeviceAt(i)) d->DestroyPages();
}

}  // namespace orvik
