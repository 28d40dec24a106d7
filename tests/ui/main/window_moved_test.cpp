// Dragging the main page by its background tells every device model that
// the window moved.
#include <QCoreApplication>
#include <optional>

#include "models/q48317/q48317_pages.h"
#include "skin/skin_environment.h"
#include "ui/main/shell_fixture.h"

namespace orvik::test {
namespace {

class MoveCountingMouse final : public TClassDeviceQ48317 {
 public:
  using TClassDeviceQ48317::TClassDeviceQ48317;
  void MainWindowMoved() override { ++moves; }
  int moves = 0;
};

using WindowMovedTest = ShellFixture;

// A point of the page that no visible button covers.
std::optional<QPoint> BackgroundPoint(TSkin& page) {
  for (int y = 2; y < page.Work().height(); y += 4)
    for (int x = 2; x < page.Work().width(); x += 4) {
      bool covered = false;
      for (const auto& b : page.Buttons())
        if (b->visible && b->main.rect.Contains(x, y)) covered = true;
      if (!covered) return QPoint(x, y);
    }
  return std::nullopt;
}

TEST_F(WindowMovedTest, DraggingThePageReachesTheDevices) {
  MoveCountingMouse* model = nullptr;
  ASSERT_TRUE(Start({}, [&](const AppFolders& folders) -> std::unique_ptr<TClassDevice> {
    auto device = std::make_unique<MoveCountingMouse>(clock, bus, files, pointer, form->MouseHostFor(0),
                                                      folders.ConfigFolder);
    device->SetPageMaker(MakeQ48317Pages);
    model = device.get();
    return device;
  }));
  Plug();
  ASSERT_NE(model, nullptr);
  // Static: the environment may ask after the test body, while the program ends.
  static QPoint cursor;
  static bool leftDown;
  cursor = {400, 300};
  leftDown = false;
  SkinEnv().isForeground = [](const QWidget*) { return true; };
  SkinEnv().cursorPos = [] { return cursor; };
  SkinEnv().leftButtonDown = [] { return leftDown; };
  const auto at = BackgroundPoint(Page());
  ASSERT_TRUE(at);
  Page().MouseEvent(at->x(), at->y(), false, true);
  leftDown = true;
  Page().MouseEvent(at->x(), at->y(), true, true);
  cursor += QPoint(15, 10);
  Page().MouseEvent(at->x(), at->y(), true, true);
  leftDown = false;
  Page().MouseEvent(at->x(), at->y(), false, true);
  QCoreApplication::processEvents();
  EXPECT_EQ(model->moves, 1);
}

}  // namespace
}  // namespace orvik::test
