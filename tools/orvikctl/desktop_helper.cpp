#include "desktop_helper.h"

#include <QProcess>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "cli_args.h"
#include "platform/linux/exec_program.h"

namespace orvik::ctl {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHelperName = "orvikctl-desktop";
constexpr std::array<const char*, 5> kPointerNames = {"speed", "acceleration", "wheel", "double-click",
                                                      "scope"};

fs::path OwnFolder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self.parent_path();
}

std::string ValueText(const std::optional<int>& value) { return value ? std::to_string(*value) : "-"; }

}  // namespace

fs::path DesktopHelperPath() {
  const fs::path own = OwnFolder();
  std::error_code ec;
  for (const fs::path& candidate :
       {own / kHelperName, (own / ORVIK_LIBEXEC_FROM_BIN / kHelperName).lexically_normal()})
    if (!own.empty() && fs::is_regular_file(candidate, ec)) return candidate;
  return fs::path(ORVIK_INSTALLED_LIBEXEC) / kHelperName;
}

std::string ExecDesktopHelper(char** argv) {
  const std::string helper = DesktopHelperPath().string();
  std::vector<std::string> args = {helper};
  for (char** a = argv + 1; *a; ++a) args.emplace_back(*a);
  return "cannot run " + helper + ": " + ExecProgram(helper, args);
}

HelperPointerSettings::HelperPointerSettings(PointerDeviceIdentity mouse, fs::path helper)
    : mouse_(mouse), helper_(std::move(helper)) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value && *value) display_ = true;
}

QStringList HelperPointerSettings::Words() const {
  return {"pointer", QString("%1").arg(mouse_.vendor, 4, 16, QChar('0')),
          QString("%1").arg(mouse_.product, 4, 16, QChar('0'))};
}

const HelperPointerSettings::Values& HelperPointerSettings::Current() {
  if (current_) return *current_;
  current_.emplace();
  if (!display_) return *current_;
  QProcess helper;
  helper.start(QString::fromStdString(helper_.string()), Words());
  if (!helper.waitForFinished(10000) || helper.exitStatus() != QProcess::NormalExit || helper.exitCode() != 0)
    return *current_;
  std::istringstream lines(helper.readAllStandardOutput().toStdString());
  std::string name, value;
  while (lines >> name >> value) {
    const std::optional<int> number = ParseNumber(value, -1000000, 1000000);
    if (name == kPointerNames[0]) current_->speed = number;
    if (name == kPointerNames[1]) current_->acceleration = number;
    if (name == kPointerNames[2]) current_->wheel = number;
    if (name == kPointerNames[3]) current_->doubleClick = number;
    if (name == kPointerNames[4]) current_->scope = number;
  }
  return *current_;
}

bool HelperPointerSettings::Set(const char* name, int value, std::optional<int>& cached) {
  if (!display_) return false;
  QProcess helper;
  helper.start(QString::fromStdString(helper_.string()),
               Words() << QString::fromLatin1(name) << QString::number(value));
  const bool done =
      helper.waitForFinished(10000) && helper.exitStatus() == QProcess::NormalExit && helper.exitCode() == 0;
  if (done) cached = value;
  return done;
}

std::optional<int> HelperPointerSettings::Speed() { return Current().speed; }
std::optional<bool> HelperPointerSettings::Acceleration() {
  const auto value = Current().acceleration;
  return value ? std::optional<bool>(*value != 0) : std::nullopt;
}
std::optional<int> HelperPointerSettings::WheelScrollLines() { return Current().wheel; }
std::optional<int> HelperPointerSettings::DoubleClickTime() { return Current().doubleClick; }
PointerScope HelperPointerSettings::Scope() {
  const auto scope = Current().scope;
  if (!scope || *scope < 0 || *scope > static_cast<int>(PointerScope::NotApplied))
    return PointerScope::NotApplied;
  return static_cast<PointerScope>(*scope);
}

bool HelperPointerSettings::SetSpeed(int speed) {
  Current();
  return Set(kPointerNames[0], speed, current_->speed);
}
bool HelperPointerSettings::SetAcceleration(bool on) {
  Current();
  return Set(kPointerNames[1], on ? 1 : 0, current_->acceleration);
}
bool HelperPointerSettings::SetWheelScrollLines(int lines) {
  Current();
  return Set(kPointerNames[2], lines, current_->wheel);
}
bool HelperPointerSettings::SetDoubleClickTime(int ms) {
  Current();
  return Set(kPointerNames[3], ms, current_->doubleClick);
}

int RunPointerStep(PointerSettingsControl& pointer, const std::vector<std::string>& words) {
  if (words.empty()) {
    const auto acceleration = pointer.Acceleration();
    std::printf(
        "%s %s\n%s %s\n%s %s\n%s %s\n%s %d\n", kPointerNames[0], ValueText(pointer.Speed()).c_str(),
        kPointerNames[1], ValueText(acceleration ? std::optional<int>(*acceleration) : std::nullopt).c_str(),
        kPointerNames[2], ValueText(pointer.WheelScrollLines()).c_str(), kPointerNames[3],
        ValueText(pointer.DoubleClickTime()).c_str(), kPointerNames[4], static_cast<int>(pointer.Scope()));
    return 0;
  }
  const std::optional<int> value =
      words.size() == 2 ? ParseNumber(words[1], -1000000, 1000000) : std::nullopt;
  if (!value) return 2;
  bool done = false;
  if (words[0] == kPointerNames[0]) done = pointer.SetSpeed(*value);
  if (words[0] == kPointerNames[1]) done = pointer.SetAcceleration(*value != 0);
  if (words[0] == kPointerNames[2]) done = pointer.SetWheelScrollLines(*value);
  if (words[0] == kPointerNames[3]) done = pointer.SetDoubleClickTime(*value);
  return done ? 0 : 1;
}

}  // namespace orvik::ctl
