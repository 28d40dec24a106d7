// Recording from the desktop keyboard.
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <cstring>

#include "macros/core/event_code.h"
#include "platform/key_capture.h"
#include "skin/skin.h"
#include "skin/skin_image.h"
#include "macros/manager/macro_manager.h"
#include "macros/manager/macro_number_edit.h"
#include "macros/manager/macro_page_texts.h"
#include "text/language_font.h"

namespace orvik {

void TMacroManager::InstallKeyCapture() {
  MacroRecorder::Host host;
  host.SetKeyCapture = [this](bool on) {
    if (env_.keys && env_.keys->IsCapturing() != on) env_.keys->SetCapture(on);
  };
  host.RecordingChanged = [this](bool on) { RecordingChanged(on); };
  host.KeyEditCaptured = [this](std::uint16_t code, const std::u16string& name) { KeyCaptured(code, name); };
  host.KeyEditRefused = [this](const std::u16string& name) { KeyRefused(name); };
  recorder_.SetHost(std::move(host));
  if (env_.keys) {
    env_.keys->SetHandler([this](const CapturedKey& key) {
      return recorder_.RecordKey(key.VirtualKey, key.ScanCode, key.Flags, key.TimeMs);
    });
  }
  // Capture only while this program is the active one.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) {
      recorder_.ApplicationActivated();
    } else {
      recorder_.ApplicationDeactivated();
    }
  });
}

void TMacroManager::RecordFromPage() {
  insert_->LeaveEditing();
  if (!recorder_.Recording() && !ValidMacroSelected()) {
    Ask(QStringLiteral("skin_message_hint.ini"), ROW_SELECT_MACRO_BEFORE_RECORDING);
    page_.SetChecked("BUTTON_Start_Record", false);
    page_.SetChecked("BUTTON_Record_Start", false);
    return;
  }
  recorder_.SetRecordPosition(-1);
  recorder_.SetRecording(!recorder_.Recording());
}

void TMacroManager::RecordFrom(int position) {
  if (!ValidMacroSelected()) return;
  recorder_.SetRecordPosition(position >= 0 && position <= events_.Count() ? position : -1);
  recorder_.SetRecording(!recorder_.Recording());
}

void TMacroManager::RecordingChanged(bool on) {
  const QString caption = GetQText(on ? ROW_STOP : ROW_START);
  page_.SetCaption("BUTTON_Start_Record", caption);
  page_.SetChecked("BUTTON_Start_Record", on);
  insert_->ShowRecording(caption, on);
  page_.SetChecked("BUTTON_Record_Start", on);
  if (on) {
    library_.AssignDefaultNames(false);
  } else {
    if (events_.Count() > 0) RebuildMacroFunction(false);
    ReselectKeepingView();
  }
  UpdateEnabling();
}

void TMacroManager::InsertMsClick(std::uint16_t button) {
  if (!recorder_.Recording() && !keyEditOpen_) return;
  recorder_.InsertMouseClick(button);
}

}  // namespace orvik
