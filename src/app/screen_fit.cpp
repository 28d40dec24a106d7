#include "app/screen_fit.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/ini_file.h"
#include "platform/linux/exec_program.h"
#include "skin/skin_picture.h"

namespace orvik {
namespace {

// Set on the new start, so a screen that still reports too little room
// (a desktop that ignores the scale) never starts the program over and over.
constexpr const char* kFittedMarker = "ORVIK_SCALE_FITTED";

}  // namespace

double FitScaleFactor(QSize window, QSize available) {
  if (window.isEmpty() || available.isEmpty()) return 1.0;
  const double f = std::min(static_cast<double>(available.width()) / window.width(),
                            static_cast<double>(available.height()) / window.height());
  if (f >= 1.0) return 1.0;
  return std::max(0.01, std::floor(f * 100.0) / 100.0);
}

std::string FittedScaleValue(const std::string& current, double factor) {
  double scale = 1.0;
  if (!current.empty()) {
    char* end = nullptr;
    const double v = std::strtod(current.c_str(), &end);
    if (end != current.c_str() && v > 0) scale = v;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", std::floor(scale * factor * 100.0) / 100.0);
  return text;
}

QSize SkinPageSize(const std::string& skinFolder, const std::string& skinFile) {
  const std::string path = skinFolder + skinFile;
  const IniDocument ini = IniDocument::Load(path);
  const std::string normal = ini.Get("SCREEN", "Normal").value_or(std::string());
  if (normal.empty()) return {};
  const QString folder = QString::fromStdString(path).section(QLatin1Char('/'), 0, -2);
  QString file = QString::fromStdString(normal);
  file.replace(QLatin1Char('\\'), QLatin1Char('/'));
  TSkinPictureFile picture;
  if (!picture.Open(folder + QLatin1Char('/') + file)) return {};
  return {picture.Width(), picture.Height()};
}

void FitScaleToScreen(QSize pageSize, const std::vector<std::string>& args) {
  // Without a screen (offscreen, minimal) there is nothing to fit.
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen || pageSize.isEmpty() || std::getenv(kFittedMarker)) return;
  const double factor = FitScaleFactor(pageSize, screen->availableGeometry().size());
  if (factor >= 1.0) return;
  const char* current = std::getenv("QT_SCALE_FACTOR");
  const std::string value = FittedScaleValue(current ? current : "", factor);
  setenv("QT_SCALE_FACTOR", value.c_str(), 1);
  setenv(kFittedMarker, "1", 1);
  const std::string program = QCoreApplication::applicationFilePath().toStdString();
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  ExecProgram(program, argv);
  // Not started again: carry on at the scale there is.
  unsetenv(kFittedMarker);
}

}  // namespace orvik
