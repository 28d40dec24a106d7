#pragma once
// What pages need from the rest of the program and the desktop, gathered in one
// place so the main window can plug in its help line and balloon hint and tests
// can stand in for the foreground window and the cursor. Time is not here:
// whoever makes a page or a scroll bar hands it the clock.
#include <QEvent>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

namespace orvik {

class TSkin;
struct TSkinButton;

// The balloon hint that pages show over their buttons.
class SkinBalloon {
 public:
  virtual ~SkinBalloon() = default;
  // windowPoint is in the coordinates of window; pointsDown: the balloon sits
  // below the point instead of above it.
  virtual void Show(QWidget* window, QPoint windowPoint, bool pointsDown, const QString& title) = 0;
  virtual void Cancel() = 0;
  virtual bool IsShowing() const = 0;
};

struct SkinEnvironment {
  // Whether window (a top-level window) is the foreground window.
  std::function<bool(const QWidget* window)> isForeground;
  // Cursor position on the screen.
  std::function<QPoint()> cursorPos;
  // The physical left mouse button (after any button swap).
  std::function<bool()> leftButtonDown;
  // The widget under the cursor (for the hover watch), or null.
  std::function<QWidget*()> widgetUnderCursor;
  // The screen the windows are placed on.
  std::function<QRect()> screenRect;
  // The main window's help line: the mouse entered or left a button.
  std::function<void(TSkin& page, TSkinButton& button, bool entering)> helpLine;
  // Balloon hints; null shows none.
  SkinBalloon* balloon = nullptr;
  // The page font: the main window's font name and the language's character
  // set (kept for the language tables; Qt picks glyphs by itself).
  QString fontName;
  int charset = 1;
  // Hands a drag of window (a top-level window) to the desktop, which moves
  // it; false when the desktop cannot, and the page moves it itself. Wayland
  // ignores a window's own moves, so there only this works.
  std::function<bool(QWidget* window)> startSystemMove;
  // wParam and lParam of the window-moved notification.
  std::uint32_t windowMovedWParam = 0;
  std::uint32_t windowMovedLParam = 0;
};

// The one environment of all pages (defaults use Qt and the real desktop).
SkinEnvironment& SkinEnv();
// Restores the defaults (tests).
void ResetSkinEnv();

// Posted (without waiting) to a page's parent window after the user dragged it.
inline constexpr QEvent::Type kWindowMovedEvent = static_cast<QEvent::Type>(QEvent::User + 200);
class SkinWindowMovedEvent : public QEvent {
 public:
  SkinWindowMovedEvent(std::uint32_t wParam, std::uint32_t lParam)
      : QEvent(kWindowMovedEvent), wParam_(wParam), lParam_(lParam) {}
  std::uint32_t WParam() const { return wParam_; }
  std::uint32_t LParam() const { return lParam_; }

 private:
  std::uint32_t wParam_;
  std::uint32_t lParam_;
};

// True while any page callback runs (the host tick waits for it).
bool IsSkinEventRunning();
int& SkinEventDepth();

}  // namespace orvik
