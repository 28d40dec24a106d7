#include "platform/linux/x11_foreground_watch.h"

#include <unistd.h>
#include <xcb/res.h>

#include <QFile>
#include <array>
#include <set>
#include <vector>

#include "platform/linux/x11_connection.h"

namespace orvik {
namespace {

// Enough for any list a desktop keeps; the property is read in one go.
constexpr std::uint32_t kMaxClientListWords = 65536;

}  // namespace

std::optional<std::u16string> ExecutableOfProcess(std::uint32_t pid, const std::string& procRoot) {
  if (pid == 0) return std::nullopt;
  const std::string link = procRoot + "/" + std::to_string(pid) + "/exe";
  std::array<char, 4096> buffer{};
  const ssize_t n = ::readlink(link.c_str(), buffer.data(), buffer.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return std::nullopt;  // unreadable or cut
  std::string path(buffer.data(), static_cast<std::size_t>(n));
  // A program replaced on disk while running (an update) still is that program.
  constexpr std::string_view kDeleted = " (deleted)";
  if (path.ends_with(kDeleted)) path.resize(path.size() - kDeleted.size());
  if (path.size() < 2) return std::nullopt;
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size()))).toStdU16String();
}

struct ForegroundWatchX11::X {
  X11Connection connection{kForegroundWatchName};
  xcb_atom_t clientList = connection.Atom("_NET_CLIENT_LIST");
  xcb_atom_t wmPid = connection.Atom("_NET_WM_PID");

  std::vector<std::uint32_t> Windows() {
    std::vector<std::uint32_t> out;
    xcb_connection_t* c = connection.Get();
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, connection.Root(), clientList, XCB_ATOM_WINDOW, 0, kMaxClientListWords),
        nullptr));
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_WINDOW) return out;
    const auto* ids = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    out.assign(ids, ids + count);
    return out;
  }

  // A dialog or tool window belongs to a main window (WM_TRANSIENT_FOR); only
  // main windows count as a program's window appearing.
  bool IsTransient(std::uint32_t window) {
    xcb_connection_t* c = connection.Get();
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1), nullptr));
    return reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) >= 4;
  }

  std::uint32_t PidOf(std::uint32_t window) {
    xcb_connection_t* c = connection.Get();
    XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, wmPid, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) >= 4)
      return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return ClientPidOf(window);
  }

  // Many older programs (xeyes, Motif and Athena ones) never set
  // _NET_WM_PID; the server itself knows which local client made the window
  // and its process (X-Resource 1.2, as window tools ask it). 0 when the
  // server cannot tell (a remote client, an old server).
  std::uint32_t ClientPidOf(std::uint32_t window) {
    if (!hasRes) return 0;
    xcb_connection_t* c = connection.Get();
    const xcb_res_client_id_spec_t wanted{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    XcbReply<xcb_res_query_client_ids_reply_t> reply(
        xcb_res_query_client_ids_reply(c, xcb_res_query_client_ids(c, 1, &wanted), nullptr));
    if (!reply) return 0;
    for (xcb_res_client_id_value_iterator_t it = xcb_res_query_client_ids_ids_iterator(reply.get()); it.rem;
         xcb_res_client_id_value_next(&it)) {
      [[maybe_unused]] const auto& [id, bytes] = *it.data;  // which client id it is
      if ((id.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) == 0 ||
          xcb_res_client_id_value_value_length(it.data) < 1)
        continue;
      return *xcb_res_client_id_value_value(it.data);
    }
    return 0;
  }

  static bool ResolvesClientIds(xcb_connection_t* c) {
    if (c == nullptr) return false;
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_res_id);
    if (ext == nullptr || !ext->present) return false;
    XcbReply<xcb_res_query_version_reply_t> version(
        xcb_res_query_version_reply(c, xcb_res_query_version(c, 1, 2), nullptr));
    return version &&
           (version->server_major > 1 || (version->server_major == 1 && version->server_minor >= 2));
  }
  bool hasRes = connection.Ok() && ResolvesClientIds(connection.Get());
};

ForegroundWatchX11::ForegroundWatchX11() : x_(std::make_unique<X>()) {
  if (!IsAvailable()) return;
  x_->connection.SetEventHandler([this](const xcb_generic_event_t& event) {
    if ((event.response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return;
    const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
    if (active_ && notify.window == x_->connection.Root() && notify.atom == x_->clientList) Refresh(true);
  });
}

ForegroundWatchX11::~ForegroundWatchX11() = default;

bool ForegroundWatchX11::IsAvailable() const {
  return x_->connection.Ok() && x_->clientList != XCB_ATOM_NONE;
}

void ForegroundWatchX11::SetActive(bool on) {
  if (on == active_) return;
  active_ = on;
  windows_.clear();
  if (!IsAvailable()) return;
  xcb_connection_t* c = x_->connection.Get();
  const std::uint32_t mask = on ? XCB_EVENT_MASK_PROPERTY_CHANGE : XCB_EVENT_MASK_NO_EVENT;
  xcb_change_window_attributes(c, x_->connection.Root(), XCB_CW_EVENT_MASK, &mask);
  xcb_flush(c);
  if (on) Refresh(false);  // the windows open now are known, not new
  x_->connection.Dispatch();
}

void ForegroundWatchX11::Refresh(bool report) {
  const std::vector<std::uint32_t> list = x_->Windows();
  const std::set<std::uint32_t> current(list.begin(), list.end());
  const auto ownPid = static_cast<std::uint32_t>(::getpid());

  std::vector<std::u16string> closed;
  for (auto it = windows_.begin(); it != windows_.end();) {
    if (current.count(it->first) != 0) {
      ++it;
      continue;
    }
    if (!it->second.empty()) closed.push_back(it->second);
    it = windows_.erase(it);
  }
  std::vector<std::u16string> opened;
  for (std::uint32_t window : list) {
    if (windows_.count(window) != 0) continue;
    const std::uint32_t pid = x_->PidOf(window);
    std::u16string path;
    if (pid != ownPid && !x_->IsTransient(window)) path = ExecutableOfProcess(pid).value_or(std::u16string());
    windows_[window] = path;
    if (!path.empty()) opened.push_back(path);
  }
  if (!report) return;
  // The handler may switch the watch off; stop reporting when it does.
  for (const std::u16string& path : closed) {
    if (active_ && handler_) handler_(ProgramWindowEvent::Destroyed, path);
  }
  for (const std::u16string& path : opened) {
    if (active_ && handler_) handler_(ProgramWindowEvent::Created, path);
  }
}

}  // namespace orvik
