#pragma once
// The skinned message box: every question and warning of the program. The
// skin file chosen by the caller supplies the look; the box is modal, and
// only one is ever open. The main window owns the program's box and hands it
// to those who ask.
#include <QPointer>
#include <QString>

#include "skin/skinned_modal.h"

namespace orvik {

class TSkin;
struct TSkinButton;

inline constexpr int MESSAGE_BOX_OK = 1;
inline constexpr int MESSAGE_BOX_CANCEL = 2;
// The second answer of a three-answer box ("skin_message_choice.ini", whose
// button "Other" gives it).
inline constexpr int MESSAGE_BOX_OTHER = 3;

// Captions of the answers; an empty one keeps the usual caption ("Confirm",
// "Cancel"; "Other" has none).
struct MessageBoxAnswers {
  QString ok;
  QString other;
  QString cancel;
};

class TFormHint final : public TSkinnedModal {
  Q_OBJECT
 public:
  // skinFolder: where the skin files are; anchor: the window the box is
  // centred on (the main window).
  TFormHint(QString skinFolder, QWidget* anchor);
  ~TFormHint() override;

  // 1 (Ok), 2 (Cancel) or, with a skin that has "Other", 3. 2 at once when
  // the skin cannot be loaded or a box is already open.
  int Show(const QString& skinFile, const QString& message, const QString& title, const QString& secondLine,
           const MessageBoxAnswers& answers = {});
  bool IsShowing() const { return IsRunning(); }
  // Ends an open box with Cancel (the main window closes).
  void CloseBox();

 private:
  void BoxEvent(TSkin& page, TSkinButton& button);
  void StylePage(const QString& message, const QString& title, const QString& secondLine,
                 const MessageBoxAnswers& answers);

  QPointer<QWidget> anchor_;
};

// The box's answer, or 2 (every question declined) when there is no box.
int ShowMessageBox(TFormHint* box, const QString& skinFile, const QString& message, const QString& title,
                   const QString& secondLine, const MessageBoxAnswers& answers = {});

}  // namespace orvik
