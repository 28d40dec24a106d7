#pragma once
// TSkinnedModal: what every skinned dialog of the program shares. A
// borderless modal window whose whole surface is one skinned page, built from
// a skin file each time the dialog opens and freed when it closes; a second
// opening while one runs (from a timer or a device event) is refused.
// The message box, the key-setting dialog and the game profile editor build
// on it.
#include <QDialog>
#include <QKeyEvent>
#include <QString>
#include <functional>
#include <memory>

#include "skin/skin.h"

namespace orvik {

class Clock;
class TSkinImage;

class TSkinnedModal : public QDialog {
  Q_OBJECT

 public:
  ~TSkinnedModal() override;

  // The page while the dialog is open, else null.
  TSkin* Page() const { return page_.get(); }
  bool IsRunning() const { return running_; }

 protected:
  // The pages' timers run on clock, which outlives the dialog.
  TSkinnedModal(const char* objectName, QString skinFolder, Clock& clock);

  const QString& SkinFolder() const { return skinFolder_; }
  Clock& PageClock() const { return clock_; }
  // The picture the page draws into (the dialog's own surface).
  TSkinImage* Surface() const { return image_; }
  // Frees the page before building another; false (and no page) when the
  // skin cannot be loaded. The window takes the size of the page's picture.
  bool LoadPage(const QString& skinFile, TSkinEvent handler);
  // Centred on bounds, or with its top-left corner at bounds' top-left; the
  // picture's white is see-through. over: the window the dialog belongs to
  // (its transient parent, so a desktop that places windows puts it there).
  void PlacePage(const QRect& bounds, bool centre, const QWidget* over);
  // The page and the controls embedded in it go.
  void FreePage();
  // Runs run() as the dialog's modal loop; nothing happens and -1 comes back
  // while the dialog already runs.
  int RunModal(const std::function<int()>& run);
  // Enter confirms and Escape cancels through the page's answer buttons
  // (keys an embedded edit takes stay with it).
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString skinFolder_;
  Clock& clock_;
  TSkinImage* image_ = nullptr;
  std::unique_ptr<TSkin> page_;
  bool running_ = false;
};

}  // namespace orvik
