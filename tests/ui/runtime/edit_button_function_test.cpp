// Editing a button's function: the dialog works on a copy of the whole slot,
// and only Ok stores it.
#include "ui/runtime/edit_button_function.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <array>
#include <cstring>
#include <filesystem>
#include <memory>

#include "bindings/button_slot.h"
#include "bindings/macro_slot.h"
#include "bindings/macro_store.h"
#include "device/support/test_device_model.h"
#include "macros/keysetting/core/function_lists.h"
#include "macros/keysetting/form_setup.h"
#include "platform/sim/fake_clock.h"
#include "platform/sim/sim_hid_bus.h"
#include "skin/skin_environment.h"
#include "support/skin_click.h"
#include "support/temp_dir.h"
#include "text/core/current_language.h"

namespace orvik {
namespace {

class SlotDevice final : public test::TestDeviceModel {
 public:
  using TestDeviceModel::TestDeviceModel;
  ButtonSlot* GetButtonFunction(int button) override {
    return button >= 0 && button < 7 ? &buttons[static_cast<std::size_t>(button)] : nullptr;
  }
  const ButtonFunction* GetDefaultButtonFunction(int button) override {
    return button >= 0 && button < 7 ? &defaults[static_cast<std::size_t>(button)] : nullptr;
  }
  std::array<ButtonSlot, 7> buttons{};
  std::array<ButtonFunction, 7> defaults{};
};

class EditButton : public ::testing::Test {
 protected:
  EditButton() {
    for (std::size_t i = 0; i < device_.buttons.size(); ++i) {
      std::memset(&device_.buttons[i], static_cast<int>(0x10 + i), sizeof(ButtonSlot));
      device_.defaults[i].FunctionId = static_cast<std::uint8_t>(0x40 + i);
    }
    before_ = device_.buttons;
  }

  // A dialog that rewrites the header and the function, then ends with result.
  KeyDialogRunner Dialog(int result) {
    return [this, result](ButtonSlot& slot, const ButtonFunction* def, std::u16string&, std::u16string&) {
      ++runs_;
      defaultSeen_ = def;
      EXPECT_EQ(std::memcmp(&slot, &device_.buttons[2], sizeof slot), 0);  // a faithful copy
      EXPECT_NE(&slot, &device_.buttons[2]);
      slot.Header.RepeatCount = 9;
      slot.Function.FunctionId = 0x77;
      slot.Function.KeyStream[39] = 0x55;  // the last byte travels too
      return result;
    };
  }

  FakeClock clock_;
  SimHidBus bus_{clock_};
  SlotDevice device_{clock_, bus_};
  std::array<ButtonSlot, 7> before_{};
  int runs_ = 0;
  const ButtonFunction* defaultSeen_ = nullptr;
};

TEST_F(EditButton, CancelLeavesTheSlotUnchanged) {
  EXPECT_FALSE(EditButtonFunction(device_, 2, Dialog(2)));
  EXPECT_EQ(runs_, 1);
  EXPECT_EQ(defaultSeen_, &device_.defaults[2]);
  EXPECT_EQ(std::memcmp(device_.buttons.data(), before_.data(), sizeof before_), 0);
}

TEST_F(EditButton, OkCopiesTheWholeSlotBackIntoThatButtonOnly) {
  EXPECT_TRUE(EditButtonFunction(device_, 2, Dialog(1)));
  ButtonSlot expected = before_[2];
  expected.Header.RepeatCount = 9;
  expected.Function.FunctionId = 0x77;
  expected.Function.KeyStream[39] = 0x55;
  EXPECT_EQ(std::memcmp(&device_.buttons[2], &expected, sizeof expected), 0);
  for (std::size_t i : {0u, 1u, 3u, 6u})
    EXPECT_EQ(std::memcmp(&device_.buttons[i], &before_[i], sizeof(ButtonSlot)), 0) << i;
}

TEST_F(EditButton, AnyResultOtherThanOkIsACancel) {
  for (int result : {0, 2, 3, -1}) EXPECT_FALSE(EditButtonFunction(device_, 2, Dialog(result))) << result;
  EXPECT_EQ(std::memcmp(device_.buttons.data(), before_.data(), sizeof before_), 0);
}

TEST_F(EditButton, ButtonWithoutSlotOpensNoDialog) {
  // One past the last button and one below the first. The runner would answer Ok, so the false
  // result comes from the missing slot.
  EXPECT_FALSE(EditButtonFunction(device_, 7, Dialog(1)));
  EXPECT_FALSE(EditButtonFunction(device_, -1, Dialog(1)));
  EXPECT_EQ(runs_, 0);
}

// The pages' editor: the dialog it was handed opens on the device the page
// names, with that button's factory function and the macros the store file
// holds when the dialog opens (start-up settles the folder after the windows
// are made).
TEST_F(EditButton, TheEditorRunsItsDialogOnTheDeviceItIsHanded) {
  CurrentLanguage().SetLanguageSetting(0);
  CurrentLanguage().SelectLanguageTable();
  SkinEnv().clock = &clock_;
  std::filesystem::path configFolder;
  TFormSetup dialog(QStringLiteral(ORVIK_BUILD_DIR "/skins/"), nullptr);
  KeySettingButtonEditor editor(dialog, nullptr, configFolder);
  EXPECT_EQ(&editor.Dialog(), &dialog);

  test::TempDir folder;
  configFolder = folder.path();
  auto store = std::make_unique<MacroStore>();
  std::memset(store.get(), 0, sizeof(MacroStore));
  store->Count = 1;
  store->Entries[0] = DefaultSlot();
  SetName(store->Entries[0].Header, u"Jump");
  ASSERT_TRUE(SaveMacroStoreFile(configFolder / MACRO_STORE_FILE_NAME, *store));

  QStringList macroLines;
  dialog.SetExecRunner([&](TFormSetup& d) {
    d.show();
    const QListWidget* macros = d.FunctionList(KEY_TAB_MACRO);
    for (int line = 0; line < macros->count(); ++line) macroLines << macros->item(line)->text();
    test::ClickElement(*d.Page(), "Default");  // the button's factory function, confirmed at once
    return d.result();
  });
  EXPECT_TRUE(editor.EditButtonFunction(device_, 2));
  SkinEnv().clock = nullptr;
  EXPECT_EQ(macroLines, QStringList{"Jump"});
  EXPECT_EQ(device_.buttons[2].Function.FunctionId, device_.defaults[2].FunctionId);
  for (std::size_t i : {0u, 1u, 3u, 6u})
    EXPECT_EQ(std::memcmp(&device_.buttons[i], &before_[i], sizeof(ButtonSlot)), 0) << i;
}

}  // namespace
}  // namespace orvik
