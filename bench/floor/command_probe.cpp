// Wall and CPU time of short command runs beside a floor program, in pairs:
//   command_probe RUNS FLOOR [ARGS...] < COMMANDS
// COMMANDS holds one command line a line, its words separated by tabs, the
// first word a name for the table. Each of the RUNS rounds runs, for every
// command, the floor and the command back to back, in turns which goes first,
// so both meet the same machine. Prints one line per command:
//   NAME wall_ms cpu_ms floor_wall_ms floor_cpu_ms exit_status
// the times being medians over the rounds (CPU: user + system of the child).
// Output of the programs goes to /dev/null.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Sample {
  double wallMs = 0;
  double cpuMs = 0;
  int status = -1;
};

double Ms(const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; }

Sample RunOnce(const std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execv(argv[0], argv.data());
    std::_Exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  Sample s;
  s.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  s.cpuMs = Ms(usage.ru_utime) + Ms(usage.ru_stime);
  s.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return s;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: command_probe RUNS FLOOR [ARGS...] < COMMANDS\n");
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  const std::vector<std::string> floor(argv + 2, argv + argc);
  std::vector<std::pair<std::string, std::vector<std::string>>> commands;
  for (std::string line; std::getline(std::cin, line);) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; std::getline(in, w, '\t');) words.push_back(w);
    if (words.size() >= 2)
      commands.emplace_back(words[0], std::vector<std::string>(words.begin() + 1, words.end()));
  }
  struct Series {
    std::vector<double> wall, cpu, floorWall, floorCpu;
    int status = 0;
  };
  std::vector<Series> series(commands.size());
  for (int round = 0; round < runs; ++round)
    for (std::size_t c = 0; c < commands.size(); ++c) {
      const bool floorFirst = (round + static_cast<int>(c)) % 2 == 0;
      Sample f, s;
      if (floorFirst) f = RunOnce(floor);
      s = RunOnce(commands[c].second);
      if (!floorFirst) f = RunOnce(floor);
      series[c].wall.push_back(s.wallMs);
      series[c].cpu.push_back(s.cpuMs);
      series[c].floorWall.push_back(f.wallMs);
      series[c].floorCpu.push_back(f.cpuMs);
      if (s.status != 0) series[c].status = s.status;
    }
  for (std::size_t c = 0; c < commands.size(); ++c)
    std::printf("%s %.2f %.2f %.2f %.2f %d\n", commands[c].first.c_str(), Median(series[c].wall),
                Median(series[c].cpu), Median(series[c].floorWall), Median(series[c].floorCpu),
                series[c].status);
  return 0;
}
