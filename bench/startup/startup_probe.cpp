// Start-up, memory and idle CPU of the real program, measured from outside:
//   startup_probe PROGRAM [runs] [rest_seconds]
// Each run starts `PROGRAM --simulate --config <scratch>` with a private
// runtime folder and takes
//   ready_ms    process start to the single-instance socket appearing. The
//               program opens that socket only once its tray icon exists and
//               the main page is built, so this is start-up to tray-ready;
//   window_ms   (with an X display) process start to the main window being
//               mapped, which the simulated mouse's first plug causes;
//   rss_mb      VmRSS two seconds after ready (settled);
//   rest_cpu_ms user+system CPU time over the next rest_seconds.
// Prints one "name median min max" line per measure, medians over the runs.
// Nothing here busy-waits: the socket is watched with inotify, the window
// through the X server's map notifications, both under poll().
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>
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
    xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &mask);
    pidAtom_ = Atom("_NET_WM_PID");
    xcb_flush(conn_);
  }
  ~MapWatch() {
    if (conn_) xcb_disconnect(conn_);
  }
  bool Active() const { return conn_ != nullptr; }
  int Fd() const { return conn_ ? xcb_get_file_descriptor(conn_) : -1; }

  // Drains pending events; true when one was a map of a window of pid.
  bool MappedBy(pid_t pid) {
    bool found = false;
    while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) {
      if ((e->response_type & 0x7F) == XCB_MAP_NOTIFY) {
        auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e);
        if (!map->override_redirect && PidOf(map->window) == pid) found = true;
      }
      std::free(e);
    }
    return found;
  }

 private:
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
};

struct RunResult {
  double readyMs = -1;
  double windowMs = -1;
  double rssMb = -1;
  double restCpuMs = -1;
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

pid_t Launch(const std::string& program, const fs::path& config, const fs::path& runtime, const fs::path& log) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  if (!std::getenv("DISPLAY")) ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd >= 0) {
    ::dup2(fd, 1);
    ::dup2(fd, 2);
  }
  ::execl(program.c_str(), program.c_str(), "--simulate", "--config", config.c_str(), static_cast<char*>(nullptr));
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
  while (MsSince(t0) < kTimeoutMs) {
    if (r.readyMs < 0 && fs::exists(socket)) r.readyMs = MsSince(t0);
    if (wantWindow && r.windowMs < 0 && watch.MappedBy(pid)) r.windowMs = MsSince(t0);
    if (r.readyMs >= 0 && (!wantWindow || r.windowMs >= 0)) break;
    if (!ChildAlive(pid)) break;
    pollfd fds[2] = {{notify, POLLIN, 0}, {watch.Fd(), POLLIN, 0}};
    ::poll(fds, wantWindow ? 2 : 1, 100);
    char buffer[4096];
    while (::read(notify, buffer, sizeof buffer) > 0) {
    }
  }
  ::close(notify);
  return r.readyMs >= 0 && (!wantWindow || r.windowMs >= 0);
}

RunResult RunOnce(const std::string& program, int restSeconds) {
  const fs::path config = MakeScratch("orvik-bench-config");
  const fs::path runtime = MakeScratch("orvik-bench-runtime");
  const fs::path log = config.parent_path() / (config.filename().string() + ".log");
  MapWatch watch;
  RunResult r;
  const auto t0 = Clock::now();
  const pid_t pid = Launch(program, config, runtime, log);
  const bool ready = WaitReady(pid, runtime, watch, t0, r);
  if (ready && restSeconds > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
    r.rssMb = RssMb(pid).value_or(-1);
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
  fs::remove_all(config, ec);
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: startup_probe PROGRAM [runs] [rest_seconds]\n");
    return 2;
  }
  const std::string program = argv[1];
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const int restSeconds = argc > 3 ? std::max(0, std::atoi(argv[3])) : 10;
  std::vector<double> ready, window, rss, cpu;
  for (int i = 0; i < runs; ++i) {
    // Idle CPU and memory cost 12 s a run: three runs give a median.
    const RunResult r = RunOnce(program, i < 3 ? restSeconds : 0);
    if (r.readyMs < 0) return 1;
    ready.push_back(r.readyMs);
    window.push_back(r.windowMs);
    rss.push_back(r.rssMb);
    cpu.push_back(r.restCpuMs);
  }
  PrintStat("ready_ms", ready);
  PrintStat("window_ms", window);
  PrintStat("rss_mb", rss);
  PrintStat("rest_cpu_ms", cpu);
  std::printf("rest_seconds %d\n", restSeconds);
  return 0;
}
