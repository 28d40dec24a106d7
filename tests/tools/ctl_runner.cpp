#include "ctl_runner.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <fstream>
#include <iterator>
#include <sstream>

namespace orvik::test {

std::vector<std::string> CtlRun::ErrLines() const {
  std::vector<std::string> lines;
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

QJsonObject CtlRun::Json() const { return QJsonDocument::fromJson(QByteArray::fromStdString(out)).object(); }

CtlRun RunCtl(const std::vector<std::string>& args) { return RunCtlUnder({}, args); }

CtlRun RunCtlUnder(const std::vector<std::string>& wrapper, const std::vector<std::string>& args) {
  static const QTemporaryDir home;
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", home.path());
  env.insert("XDG_CONFIG_HOME", home.path() + "/config");
  env.remove("DISPLAY");  // the tool must never need a desktop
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

Scratch::Scratch() = default;

std::filesystem::path Scratch::Path(const std::string& name) const {
  return std::filesystem::path(dir_.path().toStdString()) / name;
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const std::filesystem::path& path) {
  const auto bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

}  // namespace orvik::test
