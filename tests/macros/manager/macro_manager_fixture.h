#pragma once
// The macro manager laid into the mouse's macro page of the default skin, in
// a window of its own, with the fake key capture, a fake clock, a message
// box that answers what the test says and menus that pick what the test says.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "bindings/macro_store.h"
#include "macros/manager/macro_manager.h"
#include "platform/sim/fake_clock.h"
#include "platform/sim/fake_key_capture.h"
#include "skin/skin.h"
#include "support/temp_dir.h"

namespace orvik::test {

inline const QString kSkinRoot = QStringLiteral(ORVIK_BUILD_DIR "/skins/");

inline constexpr std::uint32_t kScanA = 0x1E;
inline constexpr std::uint32_t kScanB = 0x30;

class MacroManagerTest : public ::testing::Test {
 protected:
  MacroManagerTest();
  ~MacroManagerTest() override;

  // Builds page and manager; macros are (name, events) put into the store file first.
  void Start(const std::vector<std::pair<std::u16string, std::vector<std::uint16_t>>>& macros = {},
             const std::u16string& slotName = u"", KeyCapture* keys = nullptr);
  void Click(const char* name) { ClickOn(*page_, name); }
  void ClickOn(TSkin& page, const char* name);
  // The codes of the event list, in order.
  std::vector<std::uint16_t> Lines() const;
  std::vector<std::u16string> MacroLines() const;
  MacroStore ReadStore() const;
  std::vector<std::uint16_t> StoredEvents(int index) const;
  std::filesystem::path StoreFile() const;
  void Tap(std::uint32_t scan, std::uint32_t time, std::uint32_t held = 50, std::uint32_t flags = 0);
  // Fills the selected macro with n lines of alternating A press/release.
  void FillLines(int n);

  TempDir dir_;
  FakeClock clock_;
  FakeKeyCapture keys_;
  QWidget window_;
  std::unique_ptr<TSkin> page_;
  std::unique_ptr<TMacroManager> manager_;
  ButtonSlot slot_{};

  int answer_ = 1;  // what the message box answers
  std::vector<std::pair<QString, int>> asked_;
  QString pick_;  // objectName or caption the menu picks
  std::vector<QMenu*> menusShown_;
  int closedWith_ = 0;
  std::vector<std::pair<bool, QString>> dialogs_;
  QString dialogAnswer_;
};

}  // namespace orvik::test
