#include "ctl_runner.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <sstream>

#include "support/temp_dir.h"

namespace orvik::test {

std::vector<std::string> CtlRun::ErrLines() const {
  std::vector<std::string> lines;
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Output that is not a JSON object gives an empty one, so lookups find nothing.
QJsonObject CtlRun::Json() const { return QJsonDocument::fromJson(QByteArray::fromStdString(out)).object(); }

CtlRun RunCtl(const std::vector<std::string>& args) { return RunCtlUnder({}, args); }

CtlRun RunCtlUnder(const std::vector<std::string>& wrapper, const std::vector<std::string>& args) {
  static const TempDir home;
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", home.qPath());
  env.insert("XDG_CONFIG_HOME", home.qPath() + "/config");
  env.insert("XDG_RUNTIME_DIR", home.qPath());  // private, so no running copy is reached
  env.remove("DISPLAY");                        // the tool must never need a desktop
  process.setProcessEnvironment(env);
  QStringList list;
  for (const std::string& w : wrapper) list << QString::fromStdString(w);
  list << QStringLiteral(ORVIK_BUILD_DIR "/orvikctl");
  for (const std::string& a : args) list << QString::fromStdString(a);
  const QString program = list.takeFirst();
  process.start(program, list);
  CtlRun run;
  if (!process.waitForFinished(120000)) {
    process.kill();
    process.waitForFinished();
    run.err = "orvikctl did not finish";
    return run;
  }
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

}  // namespace orvik::test
