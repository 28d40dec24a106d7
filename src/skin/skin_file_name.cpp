#include "skin/skin_file_name.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace orvik {
namespace {

// The entry of folder named name, ignoring letter case; empty when none is.
QString EntryIgnoringCase(const QString& folder, const QString& name) {
  const QDir dir(folder);
  if (dir.exists(name)) return name;
  const QStringList entries =
      dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& entry : entries)
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
  return {};
}

}  // namespace

QString SkinFileIgnoringCase(const QString& path) {
  if (path.isEmpty() || QFileInfo::exists(path)) return path;
  const QString clean = QDir::cleanPath(path);
  const bool absolute = QDir::isAbsolutePath(clean);
  const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString folder = absolute ? QStringLiteral("/") : QStringLiteral(".");
  QString found = absolute ? QStringLiteral("/") : QString();
  for (const QString& part : parts) {
    const QString entry =
        (part == QLatin1String("..") || part == QLatin1String(".")) ? part : EntryIgnoringCase(folder, part);
    if (entry.isEmpty()) return path;
    found = found.isEmpty() ? entry : QDir(found).filePath(entry);
    folder = found;
  }
  return found;
}

}  // namespace orvik
