#pragma once

#include <filesystem>

namespace lumora {

// Where this user's running programs meet (the single instance, the keyboard
// locks). On Linux $XDG_RUNTIME_DIR/lumora when the runtime folder is an
// absolute path to a folder of the user's own that nobody else can enter,
// else /tmp/lumora-<uid>; on Windows "run" in the per-user folder
// (program_folder_choice.h). Creates nothing.
std::filesystem::path InstanceFolder();

// Creates folder when it is missing (on Linux with mode 0700). True when it
// is then a real folder (not a link) that nobody else can have placed or
// replaced anything in: on Linux owned by this user and closed to everyone
// else; on Windows the user's profile, which holds it, keeps others out.
bool MakePrivateFolder(const std::filesystem::path& folder);

}  // namespace lumora
