#include "ui/main/shell_fixture.h"

#include <QtGlobal>

#include "skin/skin_environment.h"
#include "support/skin_click.h"

namespace orvik::test {

ShellFixture::ShellFixture() : mouse(bus.Add(std::make_unique<SimulatedMouse>(), false)) {
  mouse.SetBatteryInterval(0);
  SkinEnv().clock = &clock;
  // The program follows the system language; the captions these tests check
  // are English whatever language the machine running them speaks.
  qputenv("LC_ALL", "en_US.UTF-8");
}

ShellFixture::~ShellFixture() {
  boxTimer_.reset();
  EndProgram();
  form.reset();
  app.reset();
  ResetSkinEnv();
}

bool ShellFixture::Start(StartOptions options, DeviceFactory model) {
  FolderEnvironment env;
  env.executableDir = ORVIK_BUILD_DIR;  // skins/ is drawn there
  env.configOverride = config.path().string();
  app = std::make_unique<Application>(clock, channel, env, RealFolderProbe());
  ShellSeams seams;
  seams.foreground = foregroundSeam;
  seams.rawInput = rawSeam;
  seams.shell = &shell;
  seams.keys = &keys;
  form = std::make_unique<TForm1>(*app, clock, seams);
  form->SetMenuRunner([](QMenu*, QPoint) { return nullptr; });
  form->MakeDialogs();
  setup = &form->Dialogs()->KeySetting();
  hint = &form->Dialogs()->MessageBox();
  if (model) {
    app->models.push_back(std::move(model));
  } else {
    app->models.push_back([this](const AppFolders& folders) -> std::unique_ptr<TClassDevice> {
      auto device = std::make_unique<TClassDeviceQ48317>(clock, *hidBus, pointer, form->MouseHostFor(0),
                                                         folders.ConfigFolder);
      form->LendWindows(*device);
      return device;
    });
  }
  form->InstallStartupHooks();
  form->AttachBus(*hidBus);
  if (beforeStartup) beforeStartup();
  started = app->InitializeApplication(options);
  if (!started) return false;
  app->flags.StartupComplete = true;
  app->FinishStartup();
  Advance(10);
  return true;
}

void ShellFixture::EndProgram() {
  if (!app) return;
  app->EndProgram();
  if (form) form->Discovery().Detach(*hidBus);
}

void ShellFixture::Plug() {
  bus.Plug(mouse);
  Advance(2000);
}

void ShellFixture::Unplug() {
  bus.Unplug(mouse);
  Advance(200);
}

void ShellFixture::AnswerMessageBoxes(std::string button) {
  boxAnswer_ = std::move(button);
  if (boxAnswer_.empty()) {
    boxTimer_.reset();
    return;
  }
  if (boxTimer_) return;
  boxTimer_ = std::make_unique<QTimer>();
  boxTimer_->setInterval(5);
  QObject::connect(boxTimer_.get(), &QTimer::timeout, [this] {
    TFormHint* box = hint;
    if (!box || !box->IsShowing() || !box->Page()) return;
    TSkin& page = *box->Page();
    const auto caption = [&page](const char* name) {
      const TSkinButton* b = page.FindButton(name);
      return b ? b->caption : QString();
    };
    boxes.push_back({caption("Caption Title"), caption("Caption Message"), caption("Caption Message1"),
                     caption("Ok"), caption("Other"), caption("Cancel")});
    ClickElement(page, boxAnswer_.c_str());
  });
  boxTimer_->start();
}

QString ShellFixture::Caption(const char* name) const {
  const TSkinButton* b = Page().FindButton(name);
  // A missing button gives a text naming it, so a failed comparison explains itself.
  return b ? b->caption : QString("<no button %1>").arg(name);
}

}  // namespace orvik::test
