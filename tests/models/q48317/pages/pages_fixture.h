#pragma once
// The mouse model with its five pages built from the default skin, a
// recording stand-in for the message box and the key-setting dialog, and
// clicks delivered to page buttons by name.
#include <gtest/gtest.h>

#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../protocol/mouse_model_fixture.h"
#include "models/q48317/class_device_q48317.h"
#include "models/q48317/q48317_pages.h"
#include "skin/skin.h"
#include "skin/skin_environment.h"
#include "support/quiet_desktop.h"

namespace orvik::test {

class PagesTest : public MouseModelTest {
 protected:
  void SetUp() override {
    MouseModelTest::SetUp();
    UseQuietDesktop(clock, leftDown_);
    window_ = std::make_unique<QWidget>();
    Connect();
    Q48317PageHooks& hooks = model->PageHooks();
    hooks.MessageBox = [this](const QString& file, int row) {
      boxes.emplace_back(file.toStdString(), row);
      return boxAnswer;
    };
    hooks.Buttons = &editor_;
    model->SetPageMaker(MakeQ48317Pages);
    mask = model->BuildPages(ORVIK_BUILD_DIR "/skins/", window_.get(), 0, 0, 0, 0);
  }
  void TearDown() override {
    if (model) model->DestroyPages();
    window_.reset();
    ResetSkinEnv();
    MouseModelTest::TearDown();
  }

  TSkin& Page(int index) {
    TSkin* page = model->Pages[static_cast<std::size_t>(index)]->Skin();
    EXPECT_NE(page, nullptr);
    return *page;
  }
  TSkinButton& Button(int page, const QString& name) {
    TSkinButton* b = Page(page).FindButton(name);
    EXPECT_NE(b, nullptr) << name.toStdString();
    return *b;
  }
  // A click in the middle of the button, as the desktop delivers it.
  void Click(int page, const QString& name) {
    const SkinRect r = Button(page, name).main.rect;
    const int x = (r.left + r.right) / 2;
    const int y = (r.top + r.bottom) / 2;
    TSkin& p = Page(page);
    p.MouseEvent(x, y, false, true);
    leftDown_ = true;
    p.MouseEvent(x, y, true, true);
    leftDown_ = false;
    p.MouseEvent(x, y, false, true);
  }
  // The user moved a slider or number box to a value.
  void MoveSlider(int page, const QString& name, int position) {
    Page(page).SetSliderPosition(name, position);
    Page(page).FireEvent(name);
  }
  void SetNumber(int page, const QString& name, int value) {
    Button(page, name).textAreaClicked = false;
    Page(page).SetUpDownValue(name, value, Button(page, name).caption);
    Page(page).FireEvent(name);
  }

  std::vector<std::pair<std::string, int>> boxes;
  int boxAnswer = 2;
  std::vector<int> edited;                   // the buttons the editor was asked for
  std::vector<TClassDevice*> editedDevices;  // and whose they were
  bool editAnswer = false;
  std::function<bool(int button)> onEdit;  // when set, answers instead of editAnswer
  int mask = 0;

 private:
  // Stands in for the key-setting dialog.
  struct RecordingEditor final : ButtonEditor {
    explicit RecordingEditor(PagesTest& t) : test(t) {}
    bool EditButtonFunction(TClassDevice& device, int button) override {
      test.edited.push_back(button);
      test.editedDevices.push_back(&device);
      return test.onEdit ? test.onEdit(button) : test.editAnswer;
    }
    PagesTest& test;
  };
  RecordingEditor editor_{*this};

  std::unique_ptr<QWidget> window_;
  bool leftDown_ = false;
};

}  // namespace orvik::test
