#include "platform/linux/logind_resume.h"

#include <QDBusConnection>
#include <utility>

namespace orvik {
namespace {

constexpr const char* kService = "org.freedesktop.login1";
constexpr const char* kPath = "/org/freedesktop/login1";
constexpr const char* kInterface = "org.freedesktop.login1.Manager";
constexpr const char* kSignal = "PrepareForSleep";

}  // namespace

LogindResume::LogindResume() {
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) return;
  // Naming the service makes QtDBus accept the signal only from the bus name's
  // current owner, so no other client on the bus can fake a resume.
  subscribed_ = bus.connect(kService, kPath, kInterface, kSignal, this, SLOT(OnPrepareForSleep(bool)));
}

LogindResume::~LogindResume() {
  if (!subscribed_) return;
  QDBusConnection::systemBus().disconnect(kService, kPath, kInterface, kSignal, this,
                                          SLOT(OnPrepareForSleep(bool)));
}

void LogindResume::SetResumeHandler(std::function<void()> handler) { handler_ = std::move(handler); }

void LogindResume::OnPrepareForSleep(bool goingToSleep) {
  if (goingToSleep || !handler_) return;
  handler_();
}

std::unique_ptr<SystemResume> CreateSystemResume() { return std::make_unique<LogindResume>(); }

}  // namespace orvik
