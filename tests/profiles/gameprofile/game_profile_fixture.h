#pragma once
// The mouse model on the simulated bus, a recording main window, and the game
// profile editor on the default skin, driven by element name: clicks arrive as
// real mouse events on the page image (so presses outside the edits reach the
// editor as they would on the desktop), keys as key events on the edits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../models/q48317/protocol/mouse_model_fixture.h"
#include "profiles/gameprofile/form_edit.h"
#include "profiles/gameprofile/game_profile_host.h"
#include "profiles/gameprofile/game_profiles.h"
#include "skin/skin.h"
#include "skin/skin_environment.h"
#include "support/quiet_desktop.h"
#include "text/core/current_language.h"

namespace orvik::test {

inline const QString kSkinRoot = QStringLiteral(ORVIK_BUILD_DIR "/skins/");

class RecordingGameProfileHost final : public GameProfileHost {
 public:
  TClassDevice* CurrentDeviceObject() override { return device; }
  void UpdateProfileMenu() override { calls.push_back("menu"); }
  void SwitchProfile(int profile) override {
    calls.push_back("switch " + std::to_string(profile));
    if (device) device->SelectProfile(profile);
  }
  bool ImportProfile(int profile) override {
    calls.push_back("import " + std::to_string(profile));
    return onImport ? onImport(profile) : false;
  }
  void ExportProfile(int profile) override { calls.push_back("export " + std::to_string(profile)); }
  void SuspendForegroundWatch(bool suspended) override {
    calls.push_back(suspended ? "watch off" : "watch on");
    watchSuspended = suspended;
  }
  QRect MainWindowBounds() const override { return mainBounds; }

  TClassDevice* device = nullptr;
  std::vector<std::string> calls;
  std::function<bool(int)> onImport;
  bool watchSuspended = false;
  QRect mainBounds{100, 100, 800, 600};
};

class GameProfileTest : public MouseModelTest {
 protected:
  void SetUp() override {
    MouseModelTest::SetUp();
    CurrentLanguage().SetLanguageSetting(0);
    CurrentLanguage().SelectLanguageTable();
    UseQuietDesktop(clock, leftDown_).screenRect = [] { return QRect(0, 0, 1920, 1080); };
    Connect();
    editorHost.device = model.get();
    form = std::make_unique<TFormEdit>(kSkinRoot, editorHost);
  }
  void TearDown() override {
    form.reset();
    ResetSkinEnv();
    MouseModelTest::TearDown();
  }

  // Opens the editor through the main window's entry and runs `inside` while
  // it is open; answers what EditGameProfiles answers.
  int Edit(const std::function<void()>& inside, QRect bounds = QRect(300, 200, 1000, 700)) {
    form->SetRunner([this, inside](TFormEdit& f) {
      f.show();
      opened = true;
      watchSuspendedInside = editorHost.watchSuspended;
      inside();
      return f.result();
    });
    return EditGameProfiles(*form, bounds);
  }

  TSkin& Page() { return *form->Page(); }
  TSkinButton& Button(const QString& name) {
    TSkinButton* b = Page().FindButton(name);
    EXPECT_NE(b, nullptr) << name.toStdString();
    return *b;
  }

  // A press and release of `button` in the middle of the element.
  void Click(const QString& name, Qt::MouseButton button = Qt::LeftButton) {
    const SkinRect r = Button(name).main.rect;
    const QPoint at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    QWidget* image = Page().Image();
    Mouse(image, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    leftDown_ = button == Qt::LeftButton;
    Mouse(image, QEvent::MouseButtonPress, at, button, button);
    leftDown_ = false;
    Mouse(image, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
  }
  void PressOn(QWidget* target, Qt::MouseButton button) {
    Mouse(target, QEvent::MouseButtonPress, QPoint(2, 2), button, button);
    Mouse(target, QEvent::MouseButtonRelease, QPoint(2, 2), button, Qt::NoButton);
  }
  static void Key(QLineEdit* edit, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(edit, &press);
  }
  // The user replaces the edit's text (as typing would, within its limit).
  static void Type(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    edit->insert(text);
  }

  QString Caption(const QString& name) { return Button(name).caption; }
  std::u16string RecordName(int p) { return GetProfileName(model->Profile(p)); }
  std::u16string RecordPath(int p) { return GetBoundProgram(model->Profile(p)); }

  RecordingGameProfileHost editorHost;
  std::unique_ptr<TFormEdit> form;
  bool opened = false;
  bool watchSuspendedInside = false;

 private:
  static void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
                    Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }

  bool leftDown_ = false;
};

}  // namespace orvik::test
