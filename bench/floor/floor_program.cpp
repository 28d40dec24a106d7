// The floor of our own toolkit: the least a Qt tray program does to get where
// orvik-mouse's start-up ends. It shows a tray icon and a 1080 x 700 window and
// opens a local socket in $XDG_RUNTIME_DIR named as orvik-mouse names its
// own, so startup_probe measures both programs the same way:
//   floor_program [anything orvik-mouse takes, ignored]
// Built a second time as floor_text_program, whose window also shows one line
// of text: the fonts a window with any caption loads (fontconfig, FreeType,
// HarfBuzz) are part of that floor. Built a third time as
// floor_captions_program, whose window paints as many captions as the main
// window's Home page shows (kCaptions), in the same font and sizes: the floor
// of the first frame a user waits for.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLocalServer>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>
#include <cstdio>

namespace {

#ifdef ORVIK_FLOOR_CAPTIONS
// The Home page: the main window's own captions and the mouse page's.
constexpr int kCaptions = 65;

class CaptionWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x20, 0x20, 0x28));
    painter.setPen(Qt::white);
    static constexpr int kSizes[] = {12, 13, 16, 19};
    QFont font("Open Sans");
    for (int i = 0; i < kCaptions; ++i) {
      font.setPixelSize(kSizes[i % 4]);
      painter.setFont(font);
      const QRect box(20 + (i % 5) * 210, 20 + (i / 5) * 50, 200, 30);
      painter.drawText(
          box, Qt::AlignCenter | Qt::TextSingleLine,
          painter.fontMetrics().elidedText(QString("Caption %1").arg(i + 1), Qt::ElideRight, box.width()));
    }
  }
};
#endif

QIcon TrayIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setBrush(QColor(0x20, 0x80, 0xE0));
  painter.drawEllipse(2, 2, 28, 28);
  return QIcon(pixmap);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  QSystemTrayIcon tray(TrayIcon());
  tray.setToolTip("Floor");
  tray.show();
#ifdef ORVIK_FLOOR_CAPTIONS
  CaptionWindow window;
#else
  QWidget window;
#endif
  window.setWindowTitle("Floor");
  window.resize(1080, 700);
#ifdef ORVIK_FLOOR_TEXT
  QLabel caption("Profile 1", &window);
  caption.move(20, 20);
#endif
  window.show();
  QLocalServer server;
  const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR", QDir::tempPath());
  if (!server.listen(QDir(folder).filePath("orvik-mouse.socket"))) {
    std::fprintf(stderr, "floor_program: %s\n", qPrintable(server.errorString()));
    return 1;
  }
  return app.exec();
}
