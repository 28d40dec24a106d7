#pragma once
// TrayPresence of a Linux desktop: a StatusNotifierWatcher on the session bus
// with a host registered (watched through the bus: the watcher's name coming
// and going, its StatusNotifierHostRegistered signal), else on X11 a system
// tray that owns the _NET_SYSTEM_TRAY selection (watched through the MANAGER
// message a tray sends to the root window when it takes the selection).
#include <QObject>
#include <memory>

#include "seams/tray_presence.h"

class QDBusServiceWatcher;

namespace orvik {

class X11Connection;

class DesktopTrayPresence final : public QObject, public TrayPresence {
  Q_OBJECT

 public:
  // x11: the program's windows are on an X11 display (XEmbed trays count).
  explicit DesktopTrayPresence(bool x11);
  ~DesktopTrayPresence() override;

  TrayHostKind Current() override;
  void SetChangeHandler(std::function<void()> handler) override { handler_ = std::move(handler); }

 private slots:
  void HostRegistered();

 private:
  void Changed();
  bool XEmbedTrayPresent();

  std::function<void()> handler_;
  QDBusServiceWatcher* watcher_ = nullptr;
  std::unique_ptr<X11Connection> x11_;
  unsigned trayAtom_ = 0;
  unsigned managerAtom_ = 0;
};

}  // namespace orvik
