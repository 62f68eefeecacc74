#pragma once

#include <sys/types.h>

#include <filesystem>

namespace lumora {

// The temporary files of an atomic rewrite, beside their target (so that the
// rename stays on one file system) and named ".<target>.lumora-tmp-<pid>-<n>",
// so that the program recognises its own leftovers after a crash.

// Creates a new, empty temporary file for target with the mode given to open
// (the umask applies) and returns its descriptor (-1 on failure) and path.
int CreateTemporaryFor(const std::filesystem::path& target, mode_t mode,
                       std::filesystem::path& temporary);

// Removes the temporary files of target left by a process that no longer runs
// or older than any rewrite takes; others are being written right now.
void RemoveStaleTemporariesOf(const std::filesystem::path& target);

}  // namespace lumora
