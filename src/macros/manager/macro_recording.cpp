#include "macros/manager/macro_recording.h"

#include <QApplication>
#include <QGuiApplication>

#include "macros/manager/macro_manager.h"
#include "macros/manager/macro_page_texts.h"
#include "seams/key_capture.h"
#include "skin/skin.h"
#include "text/language_font.h"

namespace orvik {

void TMacroRecording::Install() {
  MacroRecorder::Host host;
  host.SetKeyCapture = [this](bool on) {
    if (m_.env_.keys && m_.env_.keys->IsCapturing() != on) m_.env_.keys->SetCapture(on);
  };
  host.RecordingChanged = [this](bool on) { Changed(on); };
  host.KeyEditCaptured = [this](std::uint16_t code, const std::u16string& name) {
    m_.KeyCaptured(code, name);
  };
  host.KeyEditRefused = [this](const std::u16string& name) { m_.KeyRefused(name); };
  m_.recorder_.SetHost(std::move(host));
  if (m_.env_.keys) {
    m_.env_.keys->SetHandler([this](const CapturedKey& key) {
      return m_.recorder_.RecordKey(key.VirtualKey, key.ScanCode, key.Flags, key.TimeMs);
    });
  }
  // Capture only while this program is the active one.
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &m_, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) {
      m_.recorder_.ApplicationActivated();
    } else {
      m_.recorder_.ApplicationDeactivated();
    }
  });
}

void TMacroRecording::ToggleFromPage() {
  m_.insert_->LeaveEditing();
  MacroRecorder& recorder = m_.recorder_;
  if (!recorder.Recording() && !m_.ValidMacroSelected()) {
    m_.Ask(QStringLiteral("skin_message_hint.ini"), ROW_SELECT_MACRO_BEFORE_RECORDING);
    m_.page_.SetChecked("BUTTON_Start_Record", false);
    m_.page_.SetChecked("BUTTON_Record_Start", false);
    return;
  }
  // A full macro keeps its events: nothing could be recorded into it.
  if (!recorder.Recording() && m_.events_.Count() >= MACRO_MAX_EVENTS) {
    m_.Ask(QStringLiteral("skin_message_hint.ini"), ROW_MACRO_FULL);
    m_.page_.SetChecked("BUTTON_Start_Record", false);
    m_.page_.SetChecked("BUTTON_Record_Start", false);
    return;
  }
  recorder.SetRecordPosition(recorder.Recording() ? -1 : PagePosition());
  recorder.SetRecording(!recorder.Recording());
}

// Where "Start" records: an empty macro from the top; one with events keeps
// them and records before or after the focused line, as the record mode says.
int TMacroRecording::PagePosition() const {
  const int n = m_.events_.Count();
  if (n == 0) return -1;
  const bool after = (m_.library_.WorkingSlot().Header.RecordOptions & RECORD_AFTER) != 0;
  const int focus = m_.FocusedLine();
  if (focus < 0 || focus >= n) return after ? n : 0;
  return after ? focus + 1 : focus;
}

void TMacroRecording::ToggleFrom(int position) {
  if (!m_.ValidMacroSelected()) return;
  MacroRecorder& recorder = m_.recorder_;
  recorder.SetRecordPosition(position >= 0 && position <= m_.events_.Count() ? position : -1);
  recorder.SetRecording(!recorder.Recording());
}

void TMacroRecording::Changed(bool on) {
  const QString caption = GetQText(on ? ROW_STOP : ROW_START);
  TSkin& page = m_.page_;
  page.SetCaption("BUTTON_Start_Record", caption);
  page.SetChecked("BUTTON_Start_Record", on);
  m_.insert_->ShowRecording(caption, on);
  page.SetChecked("BUTTON_Record_Start", on);
  if (on) {
    m_.library_.AssignDefaultNames(false);
  } else {
    if (m_.events_.Count() > 0) m_.RebuildMacroFunction(false);
    m_.ReselectKeepingView();
  }
  m_.UpdateEnabling();
}

void TMacroRecording::InsertMouseClick(std::uint16_t button) {
  if (!m_.recorder_.Recording() && !m_.keyEditOpen_) return;
  m_.recorder_.InsertMouseClick(button);
}

void TMacroRecording::Stop() {
  if (m_.recorder_.Recording()) m_.recorder_.SetRecording(false);
}

}  // namespace orvik
