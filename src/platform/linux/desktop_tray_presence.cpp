#include "platform/linux/desktop_tray_presence.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <cstdlib>
#include <string>

#include "platform/linux/status_notifier_host.h"
#include "platform/linux/x11_connection.h"

namespace orvik {
namespace {

constexpr const char* kWatcherService = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";

}  // namespace

DesktopTrayPresence::DesktopTrayPresence(bool x11) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected()) {
    watcher_ = new QDBusServiceWatcher(
        kWatcherService, bus,
        QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration, this);
    connect(watcher_, &QDBusServiceWatcher::serviceRegistered, this, [this] { Changed(); });
    connect(watcher_, &QDBusServiceWatcher::serviceUnregistered, this, [this] { Changed(); });
    // A panel registers its watcher first and its host a moment later.
    bus.connect(QString(), kWatcherPath, kWatcherService, "StatusNotifierHostRegistered", this,
                SLOT(HostRegistered()));
  }
  if (!x11) return;
  x11_ = std::make_unique<X11Connection>("tray watch");
  if (!x11_->Ok()) return;
  xcb_connection_t* c = x11_->Get();
  int screen = 0;
  if (const char* display = std::getenv("DISPLAY")) {
    const std::string text = display;
    const auto dot = text.rfind('.');
    if (dot != std::string::npos && text.find(':') < dot) screen = std::atoi(text.c_str() + dot + 1);
  }
  trayAtom_ = x11_->Atom(("_NET_SYSTEM_TRAY_S" + std::to_string(screen)).c_str());
  managerAtom_ = x11_->Atom("MANAGER");
  // A tray that takes the selection says so to the root window's structure
  // listeners.
  const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, x11_->Root(), XCB_CW_EVENT_MASK, &mask);
  xcb_flush(c);
  x11_->SetEventHandler([this](const xcb_generic_event_t& event) {
    if ((event.response_type & 0x7F) != XCB_CLIENT_MESSAGE) return;
    const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
    if (message.type == managerAtom_ && message.data.data32[1] == trayAtom_) Changed();
  });
}

DesktopTrayPresence::~DesktopTrayPresence() = default;

void DesktopTrayPresence::HostRegistered() { Changed(); }

void DesktopTrayPresence::Changed() {
  if (handler_) handler_();
}

bool DesktopTrayPresence::XEmbedTrayPresent() {
  if (!x11_ || !x11_->Ok() || trayAtom_ == 0) return false;
  xcb_connection_t* c = x11_->Get();
  XcbReply<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, trayAtom_), nullptr));
  x11_->Dispatch();
  return owner && owner->owner != XCB_NONE;
}

TrayHostKind DesktopTrayPresence::Current() {
  if (StatusNotifierHostRegistered()) return TrayHostKind::StatusNotifier;
  if (XEmbedTrayPresent()) return TrayHostKind::XEmbed;
  return TrayHostKind::None;
}

}  // namespace orvik
