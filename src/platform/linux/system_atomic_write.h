#pragma once
// Replacing a desktop settings file of the user (kdeglobals) in one step: the
// new text goes to a temporary file beside it, synced, and is renamed over the
// old one, which keeps its mode. A link in the file's place (dotfile managers
// keep them) is followed, so the link stays and its target changes. Failures
// are answered, not remembered: they are not the program's own settings files.
#include <filesystem>
#include <string_view>

namespace orvik {

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text);

}  // namespace orvik
