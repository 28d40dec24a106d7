#include "platform/linux/exec_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvik {

std::string ExecProgram(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  return std::strerror(errno);
}

}  // namespace orvik
