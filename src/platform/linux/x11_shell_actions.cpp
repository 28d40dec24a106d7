#include "platform/linux/x11_shell_actions.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QUrl>
#include <cstdio>

#include "platform/linux/x11_text_typer.h"

namespace orvik {
namespace {

bool HasUrlScheme(const QString& target) {
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  return scheme.match(target).hasMatch();
}

}  // namespace

OpenTargetKind ClassifyOpenTarget(const std::u16string& target) {
  const QString text = QString::fromStdU16String(target).trimmed();
  if (text.isEmpty()) return OpenTargetKind::Nothing;
  if (HasUrlScheme(text)) return OpenTargetKind::WebAddress;
  const QFileInfo info(text);
  if (info.isFile() && info.isExecutable()) return OpenTargetKind::Program;
  return OpenTargetKind::Document;
}

DesktopShellActions::DesktopShellActions(bool waylandSession) : waylandSession_(waylandSession) {}
DesktopShellActions::~DesktopShellActions() = default;

bool DesktopShellActions::Open(const std::u16string& target) {
  const QString text = QString::fromStdU16String(target).trimmed();
  switch (ClassifyOpenTarget(target)) {
    case OpenTargetKind::Nothing:
      return false;
    case OpenTargetKind::WebAddress:
      return QDesktopServices::openUrl(QUrl(text, QUrl::StrictMode));
    case OpenTargetKind::Program:
      return Launch(target);
    case OpenTargetKind::Document:
      return QDesktopServices::openUrl(QUrl::fromLocalFile(text));
  }
  return false;
}

bool DesktopShellActions::Launch(const std::u16string& path) {
  const QString program = QString::fromStdU16String(path);
  if (program.isEmpty()) return false;
  const bool started = QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
  if (!started) std::fprintf(stderr, "orvik: cannot start %s\n", qPrintable(program));
  return started;
}

bool DesktopShellActions::TypeText(const std::u16string& text) {
  if (!typer_) typer_ = std::make_unique<X11TextTyper>();
  return typer_->Type(text) >= 0;
}

bool DesktopShellActions::FocusedWindowTakesText() {
  if (!waylandSession_) return true;
  if (!typer_) typer_ = std::make_unique<X11TextTyper>();
  return typer_->FocusIsAnX11Window();
}

}  // namespace orvik
