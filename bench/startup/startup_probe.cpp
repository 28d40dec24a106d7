// Start-up, memory and idle CPU of the real program, measured from outside:
//   startup_probe [--floor FLOOR] [--hover X,Y]... PROGRAM [runs] [rest_seconds]
// Each run starts `PROGRAM --simulate --config <scratch>` with a private
// runtime folder and takes (the scratch settings folder is made by one
// unmeasured first run, so the runs start as at a login, on settings that
// exist)
//   ready_ms    process start to the single-instance socket appearing. The
//               program opens that socket only once its tray icon exists and
//               the main page is built, so this is start-up to tray-ready;
//   window_ms   (with an X display) process start to the main window being
//               mapped, which the simulated mouse's first plug causes;
//   frame_ms    (with an X display) process start to the mapped window's
//               first Damage report: its first frame on the screen, every
//               caption of the shown page drawn;
//   rss_mb      VmRSS two seconds after ready (settled);
//   rest_cpu_ms user+system CPU time over the next rest_seconds;
//   hover_ms    (with --hover and an X display) from the pointer entering the
//               window at X,Y (window coordinates, over a control) until the
//               program has put the control's new look on the screen (the
//               window's next Damage report); with several points, one after
//               the other, the slowest of them. Taken right after the window
//               is first painted, so it is the first hover after start.
// With --floor, FLOOR (bench/floor/floor_program) runs the same way,
// interleaved with PROGRAM run by run, its measures named floor_*.
// Prints one "name median min max" line per measure, medians over the runs.
// Nothing here busy-waits: the socket is watched with inotify, the window
// through the X server's map notifications and the hover's repaint through
// Damage, all under poll().
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kTimeoutMs = 20000;
constexpr int kSettleMs = 2000;
// How long a hover may take before it counts as not repainted at all.
constexpr int kHoverTimeoutMs = 2000;
// After the first paint: the moment a user's pointer could arrive.
constexpr int kHoverAfterPaintMs = 30;

struct Point {
  int x = 0, y = 0;
};

double MsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

fs::path MakeScratch(const char* name) {
  std::string pattern = (fs::temp_directory_path() / name).string() + "-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  return pattern;  // mkdtemp makes it 0700: a valid private runtime folder
}

// Watches the root window for newly mapped top-level windows of one process.
class MapWatch {
 public:
  MapWatch() {
    if (!std::getenv("DISPLAY")) return;
    conn_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(conn_)) {
      xcb_disconnect(conn_);
      conn_ = nullptr;
      return;
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Also told of every new top-level window (CreateNotify), which gets a
    // Damage object at once, so its first frame is seen however soon after
    // the map it comes.
    xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &mask);
    pidAtom_ = Atom("_NET_WM_PID");
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(conn_, &xcb_damage_id);
    if (damage && damage->present) {
      damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
      xcb_damage_query_version_reply_t* version =
          xcb_damage_query_version_reply(conn_, xcb_damage_query_version(conn_, 1, 1), nullptr);
      hasDamage_ = version != nullptr;
      std::free(version);
    }
    xcb_flush(conn_);
  }
  ~MapWatch() {
    if (!conn_) return;
    for (const auto& [window, damage] : created_) xcb_damage_destroy(conn_, damage);
    xcb_disconnect(conn_);
  }
  xcb_window_t Window() const { return window_; }

  // Hovers each point in turn, the pointer coming from outside the window;
  // the slowest time to the repaint, or -1 when one never repainted.
  double Hover(const std::vector<Point>& points) {
    if (!hasDamage_ || !window_ || points.empty()) return -1;
    const xcb_damage_damage_t damage = xcb_generate_id(conn_);
    xcb_damage_create(conn_, damage, window_, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    // The first paint (unless it was seen already), then a moment for the
    // program to go idle.
    if (!painted_) WaitDamage(damage, kTimeoutMs);
    std::this_thread::sleep_for(std::chrono::milliseconds(kHoverAfterPaintMs));
    double slowest = 0;
    for (const Point& p : points) {
      xcb_warp_pointer(conn_, XCB_NONE, root_, 0, 0, 0, 0, 0, 0);
      xcb_damage_subtract(conn_, damage, XCB_NONE, XCB_NONE);
      Drain();
      const auto t0 = Clock::now();
      xcb_warp_pointer(conn_, XCB_NONE, window_, 0, 0, 0, 0, static_cast<std::int16_t>(p.x),
                       static_cast<std::int16_t>(p.y));
      xcb_flush(conn_);
      if (!WaitDamage(damage, kHoverTimeoutMs)) {
        slowest = -1;
        break;
      }
      slowest = std::max(slowest, MsSince(t0));
    }
    // Out of the window again: the idle CPU that follows is measured at rest,
    // not with a page watching the pointer over it.
    xcb_warp_pointer(conn_, XCB_NONE, root_, 0, 0, 0, 0, 0, 0);
    xcb_damage_destroy(conn_, damage);
    xcb_flush(conn_);
    return slowest;
  }
  bool Active() const { return conn_ != nullptr; }
  int Fd() const { return conn_ ? xcb_get_file_descriptor(conn_) : -1; }

  bool CanSeeFrames() const { return hasDamage_; }
  bool Painted() const { return painted_; }

  // Drains pending events; true when one was a map of a window of pid.
  // Notes the first frame of that window (Painted()) as it comes.
  bool MappedBy(pid_t pid) {
    bool found = false;
    while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) {
      const std::uint8_t type = e->response_type & 0x7F;
      if (type == XCB_CREATE_NOTIFY && hasDamage_) {
        auto* create = reinterpret_cast<xcb_create_notify_event_t*>(e);
        if (!create->override_redirect && create->parent == root_) {
          const xcb_damage_damage_t damage = xcb_generate_id(conn_);
          xcb_damage_create(conn_, damage, create->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
          xcb_flush(conn_);
          created_.push_back({create->window, damage});
        }
      } else if (type == XCB_MAP_NOTIFY) {
        auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e);
        if (!map->override_redirect && !window_ && PidOf(map->window) == pid) {
          found = true;
          window_ = map->window;
        }
      } else if (hasDamage_ && type == damageEvent_ && window_ && !painted_) {
        painted_ = reinterpret_cast<xcb_damage_notify_event_t*>(e)->drawable == window_;
      }
      std::free(e);
    }
    return found;
  }

 private:
  // Until the window reports damage (drained first), or the time-out.
  bool WaitDamage(xcb_damage_damage_t damage, int timeoutMs) {
    xcb_flush(conn_);
    const auto t0 = Clock::now();
    while (MsSince(t0) < timeoutMs) {
      bool damaged = false;
      while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) {
        if ((e->response_type & 0x7F) == damageEvent_ &&
            reinterpret_cast<xcb_damage_notify_event_t*>(e)->damage == damage)
          damaged = true;
        std::free(e);
      }
      if (damaged) return true;
      pollfd fd = {Fd(), POLLIN, 0};
      ::poll(&fd, 1, 50);
    }
    return false;
  }
  // Waits until the server has handled every request, then drops the events.
  void Drain() {
    std::free(xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr));
    while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) std::free(e);
  }

  xcb_atom_t Atom(const char* name) {
    auto cookie = xcb_intern_atom(conn_, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(conn_, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
  }
  long PidOf(xcb_window_t window) {
    auto cookie = xcb_get_property(conn_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(conn_, cookie, nullptr);
    long pid = -1;
    if (reply && xcb_get_property_value_length(reply) == 4)
      pid = *static_cast<std::uint32_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return pid;
  }

  xcb_connection_t* conn_ = nullptr;
  xcb_window_t root_ = 0;
  xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
  xcb_window_t window_ = 0;
  bool painted_ = false;
  std::vector<std::pair<xcb_window_t, xcb_damage_damage_t>> created_;
  bool hasDamage_ = false;
  std::uint8_t damageEvent_ = 0;
};

struct RunResult {
  double readyMs = -1;
  double windowMs = -1;
  double frameMs = -1;
  double rssMb = -1;
  double restCpuMs = -1;
  double hoverMs = -1;
};

std::optional<double> RssMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return std::nullopt;
}

// utime + stime of the process, in milliseconds.
std::optional<double> CpuMs(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command name may hold spaces; the fields after it are plain.
  const auto close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stod(field);
    if (i == 15) stime = std::stod(field);
  }
  return (utime + stime) * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

pid_t Launch(const std::string& program, const fs::path& config, const fs::path& runtime,
             const fs::path& log) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  if (!std::getenv("DISPLAY")) ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd >= 0) {
    ::dup2(fd, 1);
    ::dup2(fd, 2);
  }
  ::execl(program.c_str(), program.c_str(), "--simulate", "--config", config.c_str(),
          static_cast<char*>(nullptr));
  std::_Exit(127);
}

bool ChildAlive(pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) == 0; }

// Waits for the socket (and the window when watched); false on time-out or
// when the program ended first.
bool WaitReady(pid_t pid, const fs::path& runtime, MapWatch& watch, Clock::time_point t0, RunResult& r) {
  const int notify = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  ::inotify_add_watch(notify, runtime.c_str(), IN_CREATE);
  const fs::path socket = runtime / "orvik-mouse.socket";
  const bool wantWindow = watch.Active();
  const bool wantFrame = wantWindow && watch.CanSeeFrames();
  const auto done = [&] {
    return r.readyMs >= 0 && (!wantWindow || r.windowMs >= 0) && (!wantFrame || r.frameMs >= 0);
  };
  while (MsSince(t0) < kTimeoutMs) {
    if (r.readyMs < 0 && fs::exists(socket)) r.readyMs = MsSince(t0);
    if (wantWindow) {
      if (watch.MappedBy(pid) && r.windowMs < 0) r.windowMs = MsSince(t0);
      if (r.frameMs < 0 && watch.Painted()) r.frameMs = MsSince(t0);
    }
    if (done()) break;
    if (!ChildAlive(pid)) break;
    pollfd fds[2] = {{notify, POLLIN, 0}, {watch.Fd(), POLLIN, 0}};
    ::poll(fds, wantWindow ? 2 : 1, 100);
    char buffer[4096];
    while (::read(notify, buffer, sizeof buffer) > 0) {
    }
  }
  ::close(notify);
  return done();
}

RunResult RunOnce(const std::string& program, const fs::path& config, int restSeconds,
                  const std::vector<Point>& hover) {
  const fs::path runtime = MakeScratch("orvik-bench-runtime");
  const fs::path log = runtime.parent_path() / (runtime.filename().string() + ".log");
  MapWatch watch;
  RunResult r;
  const auto t0 = Clock::now();
  const pid_t pid = Launch(program, config, runtime, log);
  const bool ready = WaitReady(pid, runtime, watch, t0, r);
  if (ready && watch.Active() && !hover.empty()) r.hoverMs = watch.Hover(hover);
  if (ready && restSeconds >= 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
    r.rssMb = RssMb(pid).value_or(-1);
  }
  if (ready && restSeconds > 0) {
    const auto cpu0 = CpuMs(pid);
    std::this_thread::sleep_for(std::chrono::seconds(restSeconds));
    const auto cpu1 = CpuMs(pid);
    if (cpu0 && cpu1) r.restCpuMs = *cpu1 - *cpu0;
  }
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!ready) {
    std::fprintf(stderr, "startup_probe: the program did not become ready; its output:\n");
    std::ifstream in(log);
    std::fprintf(stderr, "%s\n", std::string((std::istreambuf_iterator<char>(in)), {}).c_str());
  }
  std::error_code ec;
  fs::remove_all(runtime, ec);
  fs::remove(log, ec);
  return r;
}

void PrintStat(const char* name, std::vector<double> values) {
  values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return v < 0; }), values.end());
  if (values.empty()) {
    std::printf("%s - - -\n", name);
    return;
  }
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  std::printf("%s %.2f %.2f %.2f\n", name, median, values.front(), values.back());
}

struct Series {
  std::vector<double> ready, window, frame, rss, cpu, hover;
  void Add(const RunResult& r) {
    ready.push_back(r.readyMs);
    window.push_back(r.windowMs);
    frame.push_back(r.frameMs);
    rss.push_back(r.rssMb);
    cpu.push_back(r.restCpuMs);
    hover.push_back(r.hoverMs);
  }
  void Print(const std::string& prefix, bool withCpu) const {
    PrintStat((prefix + "ready_ms").c_str(), ready);
    PrintStat((prefix + "window_ms").c_str(), window);
    PrintStat((prefix + "frame_ms").c_str(), frame);
    PrintStat((prefix + "rss_mb").c_str(), rss);
    if (withCpu) PrintStat((prefix + "rest_cpu_ms").c_str(), cpu);
    PrintStat((prefix + "hover_ms").c_str(), hover);
  }
};

int Usage() {
  std::fprintf(stderr,
               "usage: startup_probe [--floor FLOOR] [--hover X,Y]... PROGRAM [runs] [rest_seconds]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string floor;
  std::vector<Point> hover;
  std::vector<std::string> rest;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--floor" && i + 1 < argc) {
      floor = argv[++i];
    } else if (arg == "--hover" && i + 1 < argc) {
      Point p;
      if (std::sscanf(argv[++i], "%d,%d", &p.x, &p.y) != 2) return Usage();
      hover.push_back(p);
    } else {
      rest.push_back(arg);
    }
  }
  if (rest.empty()) return Usage();
  const std::string program = rest[0];
  const int runs = rest.size() > 1 ? std::max(1, std::atoi(rest[1].c_str())) : 5;
  const int restSeconds = rest.size() > 2 ? std::max(0, std::atoi(rest[2].c_str())) : 10;
  const fs::path config = MakeScratch("orvik-bench-config");
  const fs::path floorConfig = MakeScratch("orvik-bench-floor-config");
  // The first start writes the settings files; the measured ones find them.
  if (RunOnce(program, config, -1, {}).readyMs < 0) return 1;
  if (!floor.empty()) RunOnce(floor, floorConfig, -1, {});
  Series mine, floors;
  for (int i = 0; i < runs; ++i) {
    // Idle CPU and memory cost 12 s a run: three runs give a median. The
    // floor's memory settles as long, its idle CPU is not asked for.
    const int seconds = i < 3 ? restSeconds : -1;
    // Turn about, so neither program always runs on the other's warm caches.
    const bool floorFirst = !floor.empty() && i % 2 == 1;
    if (floorFirst) floors.Add(RunOnce(floor, floorConfig, seconds < 0 ? -1 : 0, {}));
    const RunResult r = RunOnce(program, config, seconds, hover);
    if (r.readyMs < 0) return 1;
    mine.Add(r);
    if (!floor.empty() && !floorFirst) floors.Add(RunOnce(floor, floorConfig, seconds < 0 ? -1 : 0, {}));
  }
  std::error_code ec;
  fs::remove_all(config, ec);
  fs::remove_all(floorConfig, ec);
  mine.Print("", true);
  if (!floor.empty()) floors.Print("floor_", false);
  std::printf("rest_seconds %d\n", restSeconds);
  return 0;
}
