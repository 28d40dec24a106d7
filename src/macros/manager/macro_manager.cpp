#include "macros/manager/macro_manager.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "bindings/event_code.h"
#include "bindings/event_line_text.h"
#include "bindings/macro_slot.h"
#include "macros/manager/macro_line_delegates.h"
#include "macros/manager/macro_number_edit.h"
#include "macros/manager/macro_page_texts.h"
#include "messagebox/message_box.h"
#include "seams/key_capture.h"
#include "skin/skin.h"
#include "skin/skin_accessible.h"
#include "skin/skin_image.h"
#include "text/language_font.h"

namespace orvik {
namespace {

// Used when the host gives no key names: the key tables' own names show.
class TableKeyNames final : public KeyNames {
 public:
  std::u16string NameOfScanCode(std::uint32_t, bool, bool) const override { return {}; }
};

// Entries find their text again through the row property stored by BuildMenus; an entry without
// one keeps its text. A submenu's title is its own action in this loop, so it is renamed before
// the call goes down into it.
void RetextMenu(QMenu* menu) {
  for (QAction* a : menu->actions()) {
    if (a->property("row").isValid()) a->setText(GetQText(a->property("row").toInt()));
    if (a->menu()) RetextMenu(a->menu());
  }
}

}  // namespace

// row -1: the unit after a delay field; -2: a caption the manager sets itself.
QString CaptionText(int row, const TSkinButton* b) {
  if (row >= 0) return GetQText(row);
  if (row == -1) return QStringLiteral("ms");
  // Handing back the present caption lets ApplyLanguage run over the whole caption table without
  // wiping text that was set at run time.
  return b ? b->caption : QString();
}

void TMacroManager::ApplyLanguage() {
  for (const MacroCaption& c : kMacroCaptions)
    page_.SetCaption(Str(c.element), CaptionText(c.row, page_.FindButton(Str(c.element))));
  const QString record = GetQText(recorder_.Recording() ? ROW_STOP : ROW_START);
  page_.SetCaption("BUTTON_Start_Record", record);
  page_.SetCaption("Caption Insert Option", GetQText(insert_->IsOpen() ? ROW_INSERT : ROW_PLAYBACK_OPTION));
  RetextMenu(editMenu_);
  RetextMenu(insert_->ModeMenu());
  insert_->ApplyLanguage(record);
  NameControls();
  page_.Flush(false);
}

QString MacroMenuCaption(const std::u16string& name) {
  if (name == u"-") return QStringLiteral("-&");
  QString out = QString::fromStdU16String(name);
  // A single ampersand would mark a shortcut letter in a Qt menu: A&B must become A&&B to show as
  // typed. The lone dash above returns earlier, so its ampersand is not doubled.
  out.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return out;
}

TMacroManager::TMacroManager(TSkin& hostPage, MacroManagerEnv env)
    : page_(hostPage),
      pageImage_(hostPage.Image()),
      env_(std::move(env)),
      ownNames_(env_.keyNames ? nullptr : std::make_unique<TableKeyNames>()),
      library_(*env_.files, env_.configFolder / MACRO_STORE_FILE_NAME),
      recorder_(env_.keyNames ? *env_.keyNames : *ownNames_, library_.WorkingSlot(), events_),
      insert_(std::make_unique<TMacroInsertPages>(*this)) {
  owner_ = env_.owner ? env_.owner : hostPage.Parent();
  built_ = TakeControls();
  if (!built_) return;  // a full pool: the page stays as it is
  library_.SetObserver(this);
  events_.OnInserted = [this](int index) { LineInserted(index); };
  events_.OnCleared = [this] { LinesCleared(); };
  BuildPage();
  recording_.Install();
  page_.SetEventHandler([this](TSkin& page, TSkinButton& button) { PageEvent(page, button); });
  qApp->installEventFilter(this);
}

TMacroManager::~TMacroManager() {
  qApp->removeEventFilter(this);
  recorder_.SetHost({});
  if (env_.keys) {
    env_.keys->SetCapture(false);
    env_.keys->SetHandler(nullptr);
  }
  library_.SetObserver(nullptr);
  events_.OnInserted = nullptr;
  events_.OnCleared = nullptr;
  if (built_ && PageAlive()) page_.SetEventHandler(nullptr);
  insert_.reset();
  // The pools' entries turn free again as these go, so rebuilt pages never
  // use the tables up.
  for (QWidget* w : std::initializer_list<QWidget*>{macroList_, eventList_, nameEdit_, keyEdit_, repeatEdit_,
                                                    fixedDelayEdit_, editMenu_, macroMenu_})
    delete w;
}

// The page frees its image when it goes; an image that no longer shows this
// page means the page is gone.
bool TMacroManager::PageAlive() const { return pageImage_ && pageImage_->Page() == &page_; }

QPoint TMacroManager::PageOrigin() const { return pageImage_ ? pageImage_->pos() : QPoint(); }

// A missing element gives an empty rectangle, whose zero height and invalid state BuildLists turns
// into a default line height or an undrawn column.
QRect TMacroManager::PageRect(const QString& name) const {
  const TSkinButton* b = page_.FindButton(name);
  if (!b) return {};
  const SkinRect& r = b->fileRect;
  return QRect(r.left, r.top, r.Width(), r.Height());
}

QPoint TMacroManager::ButtonScreenPoint(TSkin& page, const QString& name, bool below) const {
  const TSkinButton* b = page.FindButton(name);
  QWidget* image = page.Image();
  if (!b || !image) return QCursor::pos();
  const SkinRect& r = b->main.rect;
  const QPoint local = below ? QPoint(r.left + 1, r.bottom) : QPoint(r.right + 1, r.top);
  return image->mapToGlobal(local);
}

QAction* TMacroManager::RunButtonMenu(QMenu* menu, TSkin& page, const QString& button) {
  if (env_.buttonMenuRunner && page.FindButton(button)) return env_.buttonMenuRunner(menu, page, button);
  return RunMenu(menu, ButtonScreenPoint(page, button, true));
}

QAction* TMacroManager::RunMenu(QMenu* menu, QPoint at) {
  // A runner given by the host replaces the modal exec, which answers null when the user closes
  // the menu without a choice.
  if (env_.menuRunner) return env_.menuRunner(menu, at);
  return menu->exec(at);
}

int TMacroManager::Ask(const QString& skinFile, int row) {
  // Without a box every question counts as declined.
  return env_.messageBox ? env_.messageBox(skinFile, row) : MESSAGE_BOX_CANCEL;
}

// ---- Page building ----

// ---- Opening and selection ----

void TMacroManager::Open(const ButtonSlot& slot) {
  // The main window hides every page control when it changes pages and
  // raises the page picture over them; the manager's own come back on top.
  std::initializer_list<QWidget*> controls = {macroList_, eventList_, repeatEdit_, fixedDelayEdit_,
                                              nameEditorEmbedded_ ? nameEdit_ : nullptr};
  for (QWidget* control : controls) {
    if (!control) continue;
    control->show();
    control->raise();
  }
  CloseKeyEdit();
  if (insert_->IsOpen()) insert_->Close();
  recorder_.WantKeyCapture(false, true);
  library_.WorkingSlot() = slot;
  const int previous = library_.Selected();
  library_.LoadMacroStore(true);
  StopRecording();
  int index = library_.FindMacro(GetName(slot.Header));
  if (index < 0) index = library_.IsValidIndex(previous) ? previous : (library_.Count() > 0 ? 0 : -1);
  SelectMacro(index);
  FillEventList(true);
  UpdateEnabling();
}

void TMacroManager::StopRecording() { recording_.Stop(); }

void TMacroManager::Discard() {
  CloseKeyEdit();
  if (insert_->IsOpen()) insert_->Close();
  StopRecording();
  const int previous = library_.Selected();
  library_.LoadMacroStore(true);
  SelectMacro(library_.IsValidIndex(previous) ? previous : (library_.Count() > 0 ? 0 : -1));
  FillEventList(true);
  UpdateEnabling();
}

void TMacroManager::SelectMacro(int index) { library_.SelectMacro(index); }

void TMacroManager::SelectionChanged(int index) {
  if (macroList_) {
    const QSignalBlocker block(macroList_);
    macroList_->setCurrentRow(index);
    if (index < 0) macroList_->clearSelection();
  }
  FillEventList(true);
  UpdateEnabling();
  // The name may now be the selected macro's own: the clash colour goes.
  NameTextChanged();
}

// Scroll position and focused line are read first because selecting the macro again can refill the
// event list. The focus returns only if its line still exists: index 9 is dropped when six lines
// remain. The scroll value goes last, so selecting the line cannot move the view afterwards.
void TMacroManager::ReselectKeepingView() {
  const int top = eventList_->verticalScrollBar()->value();
  const int focus = FocusedLine();
  SelectMacro(library_.Selected());
  if (focus >= 0 && focus < events_.Count()) SetSelectedLines({focus}, focus);
  eventList_->verticalScrollBar()->setValue(top);
}

// ---- Macro list mirror ----

void TMacroManager::LinesReset(const std::vector<std::u16string>& lines) {
  if (!macroList_) return;
  const QSignalBlocker block(macroList_);
  macroList_->clear();
  for (const auto& l : lines) {
    auto* item = new QListWidgetItem(QString::fromStdU16String(l));
    macroList_->addItem(item);
  }
}

void TMacroManager::LineAppended(int index, const std::u16string& text) {
  if (!macroList_) return;
  const QSignalBlocker block(macroList_);
  macroList_->insertItem(index, QString::fromStdU16String(text));
}

void TMacroManager::LineChanged(int index, const std::u16string& text) {
  if (!macroList_) return;
  if (QListWidgetItem* item = macroList_->item(index)) item->setText(QString::fromStdU16String(text));
}

void TMacroManager::LineRemoved(int index) {
  if (!macroList_) return;
  const QSignalBlocker block(macroList_);
  // takeItem hands the item over to the caller, who has to delete it; for a bad index it answers
  // null and the delete does nothing.
  delete macroList_->takeItem(index);
}

void TMacroManager::NameEditChanged(const std::u16string& text) {
  // A changed text raises textChanged, so NameTextChanged runs, but not textEdited, so
  // nameEditing_ is not set by this call.
  if (nameEdit_) nameEdit_->setText(QString::fromStdU16String(text));
}

void TMacroManager::MenuChanged() {
  // The macro menu is built when it opens; the selection's name is shown again.
  const QString name = QString::fromStdU16String(GetName(library_.WorkingSlot().Header));
  page_.SetCaption("Macro_Select", name);
  if (nameEdit_ && !nameEditing_) nameEdit_->setText(name);
  NameTextChanged();  // names came or went (rename, delete, import)
}

void TMacroManager::NameEditRequested(int index) { StartNameEditing(index); }

std::unique_ptr<TMacroManager> EmbedMacroManager(TSkin& hostPage, ButtonSlot& slot, MacroManagerEnv env) {
  if (!env.owner && !hostPage.Parent()) return nullptr;
  auto manager = std::make_unique<TMacroManager>(hostPage, std::move(env));
  if (!manager->Built()) return nullptr;
  manager->Open(slot);
  return manager;
}

}  // namespace orvik
