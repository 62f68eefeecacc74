#pragma once

#include <string>

namespace lumora {

// Where this user's running programs meet (the single instance, the keyboard
// locks): $XDG_RUNTIME_DIR/lumora when the runtime folder is an absolute path
// to a folder of the user's own that nobody else can enter, else
// /tmp/lumora-<uid>. Creates nothing.
std::string InstanceFolder();

// Creates folder with mode 0700 when it is missing. True when it is then a
// real folder (not a link), owned by this user and closed to everyone else,
// so that nobody else can have placed or replaced anything in it.
bool MakePrivateFolder(const std::string& folder);

}  // namespace lumora
