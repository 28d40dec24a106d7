#pragma once
// Replaces this process with another program.
#include <string>
#include <vector>

namespace orvik {

// Runs program in this process's place with args (args[0] included); returns
// only when it cannot be started, with the system's reason.
std::string ExecProgram(const std::string& program, const std::vector<std::string>& args);

}  // namespace orvik
