#pragma once
// The work of one "assign": a function by name on a button of the shown
// profile of a mouse model, with its launch path or text. Kept apart from the
// command so that whoever holds the model (this tool, or the running program
// when orvikctl hands the request over) does the same.
#include <filesystem>
#include <string>

namespace orvik {
class TClassDevice;
}

namespace orvik::ctl {

// Macros come from the settings folder's macro store. False with error set
// (nothing changed) for an unknown name or a function the mouse cannot play.
bool AssignOnModel(TClassDevice& model, int button, const std::string& function,
                   const std::filesystem::path& settingsFolder, std::string& error);

}  // namespace orvik::ctl
