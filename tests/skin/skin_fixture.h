#pragma once
// A temporary skin folder with small pictures of one flat colour per state, a
// host window, and a stand-in desktop (foreground, cursor, mouse button,
// widget under the cursor, balloon, help line, time) for page tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "bmp_builder.h"
#include "platform/sim/fake_clock.h"
#include "skin/skin.h"
#include "skin/skin_picture.h"
#include "support/temp_dir.h"

namespace orvik::test {

// State colours (0x00RRGGBB in files, read back as 0x00BBGGRR by SkinPixel).
inline constexpr std::uint32_t kNormalRgb = 0x204060;
inline constexpr std::uint32_t kOverRgb = 0x00FF00;
inline constexpr std::uint32_t kDownRgb = 0x0000FF;
inline constexpr std::uint32_t kDisableRgb = 0x808080;
inline constexpr std::uint32_t kHideRgb = 0xFF00FF;

inline SkinColor Bgr(std::uint32_t rgb) {
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

class FakeBalloon final : public SkinBalloon {
 public:
  void Show(QWidget*, QPoint at, bool down, const QString& title) override {
    showing = true;
    point = at;
    pointsDown = down;
    text = title;
    ++shows;
  }
  void Cancel() override { showing = false; }
  bool IsShowing() const override { return showing; }
  bool showing = false;
  bool pointsDown = false;
  QPoint point;
  QString text;
  int shows = 0;
};

class SkinPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSkinEnv();
    SkinEnvironment& env = SkinEnv();
    env.isForeground = [this](const QWidget*) { return foreground_; };
    env.cursorPos = [this] { return cursor_; };
    env.leftButtonDown = [this] { return leftDown_; };
    env.widgetUnderCursor = [this] { return under_; };
    env.screenRect = [this] { return screen_; };
    env.balloon = &balloon_;
    env.helpLine = [this](TSkin&, TSkinButton& b, bool entering) {
      help_.push_back((entering ? "+" : "-") + b.name.toStdString());
    };
    window_ = std::make_unique<QWidget>();
    window_->resize(400, 300);
  }
  void TearDown() override {
    page_.reset();
    window_.reset();
    ResetSkinEnv();
  }

  QString Path(const QString& name) const { return dir_.filePath(name); }

  void WriteFile(const QString& name, const std::vector<std::uint8_t>& bytes) {
    QDir().mkpath(QFileInfo(Path(name)).path());
    QFile f(Path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  }
  void WriteText(const QString& name, const std::string& text) {
    WriteFile(name, std::vector<std::uint8_t>(text.begin(), text.end()));
  }
  void WriteFlat(const QString& name, int w, int h, std::uint32_t rgb) {
    WriteFile(name, MakeBmp24(w, h, [rgb](int, int) { return rgb; }));
  }

  // A 200 x 100 page with all five state pictures and the given BUTTONPOS lines.
  void WriteSkin(const std::string& buttons, const QString& file = "page.ini") {
    WriteFlat("normal.bmp", 200, 100, kNormalRgb);
    WriteFlat("over.bmp", 200, 100, kOverRgb);
    WriteFlat("down.bmp", 200, 100, kDownRgb);
    WriteFlat("disable.bmp", 200, 100, kDisableRgb);
    WriteFlat("hide.bmp", 200, 100, kHideRgb);
    WriteText(file,
              "[SCREEN]\nNormal=normal.bmp\nOver=over.bmp\nDown=down.bmp\nDisable=disable.bmp\n"
              "Hide=hide.bmp\nMask=mask.bmp\n[BUTTONPOS]\n" +
                  buttons);
  }

  TSkin& Load(const std::string& buttons, int left = 0, int top = 0) {
    WriteSkin(buttons);
    page_ = CreateSkin(
        clock_, dir_.qPath() + "/", "page.ini", window_.get(), nullptr,
        [this](TSkin&, TSkinButton& b) {
          events_.push_back(b.name.toStdString());
          if (onEvent_) onEvent_(b);
        },
        left, top);
    EXPECT_TRUE(page_);
    return *page_;
  }

  // The colour the work bitmap shows at a point, as 0x00RRGGBB.
  std::uint32_t Shown(int x, int y) const {
    const SkinColor c = SkinPixel(page_->Work(), x, y);
    return Bgr(c);
  }

  void Move(int x, int y) { page_->MouseEvent(x, y, leftDown_, foreground_); }
  void Press(int x, int y) {
    leftDown_ = true;
    page_->MouseEvent(x, y, true, foreground_);
  }
  void Release(int x, int y) {
    leftDown_ = false;
    page_->MouseEvent(x, y, false, foreground_);
  }
  // A click as the desktop delivers it: the mouse is seen up over the point
  // first (a page ignores a press right after a click that fired until then).
  void Click(int x, int y) {
    Move(x, y);
    Press(x, y);
    Release(x, y);
  }

  TempDir dir_;
  std::unique_ptr<QWidget> window_;
  std::unique_ptr<TSkin> page_;
  std::vector<std::string> events_;
  std::vector<std::string> help_;
  std::function<void(TSkinButton&)> onEvent_;
  FakeBalloon balloon_;
  FakeClock clock_;
  bool foreground_ = true;
  bool leftDown_ = false;
  QPoint cursor_{500, 500};
  QWidget* under_ = nullptr;
  QRect screen_{0, 0, 1024, 768};
};

// A loaded page in an active window with a line edit after it (the window's
// next control), for the keys a user presses on the page.
class SkinKeysTest : public SkinPageTest {
 protected:
  // After Load: the edit at editRect, the window shown and active.
  void ShowWithEditAfter(QRect editRect) {
    after_ = new QLineEdit(window_.get());
    after_->setGeometry(editRect);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window_.get();
    QTest::keyClick(target, key, modifiers);
  }
  QString Focused() const {
    const TSkinButton* b = page_->FocusedButton();
    return b ? b->name : QString();
  }
  QLineEdit* after_ = nullptr;
};

}  // namespace orvik::test
