#include "macro_manager_fixture.h"

#include <QListWidget>
#include <cstring>

#include "bindings/macro_slot.h"
#include "skin/skin_environment.h"
#include "support/skin_click.h"
#include "text/core/current_language.h"

namespace orvik::test {
namespace {

// Searches depth first and matches only items without a submenu, by objectName or by caption. It
// does not look at the enabled state, so a test can pick a disabled item. A null result stands for
// a menu closed without a choice.
QAction* FindAction(QMenu* menu, const QString& pick) {
  for (QAction* a : menu->actions()) {
    if (a->menu()) {
      if (QAction* inner = FindAction(a->menu(), pick)) return inner;
    } else if (a->objectName() == pick || a->text() == pick) {
      return a;
    }
  }
  return nullptr;
}

}  // namespace

MacroManagerTest::MacroManagerTest() {
  ResetSkinEnv();
  SkinEnvironment& env = SkinEnv();
  env.clock = &clock_;
  // Fixed answers keep the real mouse and window focus of the machine from influencing the page.
  env.isForeground = [](const QWidget*) { return true; };
  env.leftButtonDown = [] { return false; };
  env.widgetUnderCursor = [] { return nullptr; };
  window_.resize(1040, 460);
  CurrentLanguage().SetLanguageSetting(0);
  CurrentLanguage().SelectLanguageTable();
}

MacroManagerTest::~MacroManagerTest() {
  manager_.reset();
  page_.reset();
  // The environment holds the address of clock_. Members are destroyed after this body, so the
  // reset happens while the clock still exists.
  ResetSkinEnv();
}

void MacroManagerTest::Start(const std::vector<std::pair<std::u16string, std::vector<std::uint16_t>>>& macros,
                             const std::u16string& slotName, KeyCapture* keys) {
  manager_.reset();
  auto store = std::make_unique<MacroStore>();
  std::memset(store.get(), 0, sizeof(MacroStore));
  for (const auto& [name, events] : macros) {
    ButtonSlot s = DefaultSlot();
    SetName(s.Header, name);
    EncodeMacroFunction(s, events);
    store->Entries[store->Count++] = s;
  }
  ASSERT_TRUE(SaveMacroStoreFile(StoreFile(), *store));

  page_ = CreateSkin(kSkinRoot, "Q48317/skin_macro.ini", &window_, nullptr, {});
  ASSERT_NE(page_, nullptr);
  MacroManagerEnv env;
  env.configFolder = dir_.path().string();
  env.skinFolder = kSkinRoot;
  env.keys = keys ? keys : &keys_;
  env.clock = &clock_;
  env.owner = &window_;
  env.messageBox = [this](const QString& file, int row) {
    asked_.emplace_back(file, row);
    return answer_;
  };
  env.menuRunner = [this](QMenu* menu, QPoint) -> QAction* {
    menusShown_.push_back(menu);
    return FindAction(menu, pick_);
  };
  env.fileDialog = [this](bool save, const QString& proposed) {
    dialogs_.emplace_back(save, proposed);
    return dialogAnswer_;
  };
  env.closed = [this](int result) { closedWith_ = result; };
  slot_ = DefaultSlot();
  SetName(slot_.Header, slotName);
  manager_ = EmbedMacroManager(*page_, slot_, std::move(env));
  ASSERT_NE(manager_, nullptr);
}

void MacroManagerTest::ClickOn(TSkin& page, const char* name) {
  const TSkinButton* b = page.FindButton(name);
  ASSERT_NE(b, nullptr) << name;
  // A click on a disabled button would do nothing and show up later as a puzzling mismatch, so it
  // is reported here by name.
  ASSERT_TRUE(b->IsActive()) << name << " is disabled";
  ClickElement(page, name);
}

std::vector<std::uint16_t> MacroManagerTest::Lines() const {
  std::vector<std::uint16_t> out;
  for (const EventLine& l : manager_->Events().Lines()) out.push_back(l.Code);
  // The list shown follows the data line for line.
  EXPECT_EQ(manager_->EventList()->count(), static_cast<int>(out.size()));
  return out;
}

std::vector<std::u16string> MacroManagerTest::MacroLines() const {
  std::vector<std::u16string> out;
  for (int i = 0; i < manager_->MacroList()->count(); ++i)
    out.push_back(manager_->MacroList()->item(i)->text().toStdU16String());
  return out;
}

std::filesystem::path MacroManagerTest::StoreFile() const { return dir_.path() / MACRO_STORE_FILE_NAME; }

MacroStore MacroManagerTest::ReadStore() const {
  MacroStore store;
  std::memset(&store, 0, sizeof store);
  // Loading a missing or damaged file replaces it with an empty store, so a failure reported here
  // also means that the file has just been rewritten.
  EXPECT_TRUE(LoadMacroStoreFile(StoreFile(), store));
  return store;
}

std::vector<std::uint16_t> MacroManagerTest::StoredEvents(int index) const {
  const MacroStore store = ReadStore();
  std::vector<std::uint16_t> out;
  const ButtonFunction& f = store.Entries[static_cast<std::size_t>(index)].Function;
  for (int i = 0; i < f.EventCount; ++i) out.push_back(GetEvent(f, i));
  return out;
}

// Injects a press and, held later, the same key with the released flag added: Tap(kScanB, 100)
// gives events at times 100 and 150.
void MacroManagerTest::Tap(std::uint32_t scan, std::uint32_t time, std::uint32_t held, std::uint32_t flags) {
  keys_.Inject({0, scan, flags, time});
  keys_.Inject({0, scan, flags | CAPTURED_KEY_RELEASED, time + held});
}

void MacroManagerTest::FillLines(int n) {
  std::vector<EventLine> lines;
  // Lines are added to those already there, so FillLines(36) on a macro of 4 lines gives 40. Even
  // i is a press, odd i a release.
  for (int i = 0; i < n; ++i) manager_->Events().Insert(-1, i % 2 ? 0x4004 : 0x0004, u"A");
}

}  // namespace orvik::test
