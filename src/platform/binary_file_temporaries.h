#pragma once

#include <filesystem>
#include <functional>

namespace lumora {

// The temporary files of an atomic rewrite, beside their target (so that the
// rename stays on one file system) and named ".<target>.lumora-tmp-<pid>-<n>",
// so that the program recognises its own leftovers after a crash.

enum class TemporaryCreation { Created, NameTaken, Failed };

// Creates a new, empty temporary file for target: create makes the file of
// the name it is given, and further names are tried while one is taken.
// temporary is the last name tried; false when no file was created.
bool CreateTemporaryFor(
    const std::filesystem::path& target, std::filesystem::path& temporary,
    const std::function<TemporaryCreation(const std::filesystem::path&)>& create);

// Removes the temporary files of target left by a process that no longer runs
// or older than any rewrite takes; others are being written right now.
void RemoveStaleTemporariesOf(const std::filesystem::path& target);

}  // namespace lumora
