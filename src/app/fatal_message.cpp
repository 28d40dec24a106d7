/*
 * Writes the error to stderr before opening the modal box, so the text is already out while the
 * box waits for the user.
 */
#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>

#include "app/program.h"

namespace orvik {

void ShowFatalMessage(const char* text) {
  std::fprintf(stderr, "orvik-mouse: %s\n", text);
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return;
  QMessageBox::critical(nullptr, QStringLiteral("Orvik Mouse"), QString::fromUtf8(text));
}

}  // namespace orvik
