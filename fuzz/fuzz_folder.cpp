/*
 * Creates a uniquely named folder for a fuzz target, in /dev/shm when that directory exists and in
 * the system temp folder otherwise, and registers an exit handler that deletes the folder with its
 * contents.
 */
#include "fuzz_folder.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace lumora::fuzz {

namespace {

std::filesystem::path g_folder;

void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(g_folder, ignored);
}

}  // namespace

std::filesystem::path MakeFuzzFolder() {
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    // mkdtemp fills in the Xs in place, so folder then names the folder it created.
    std::string folder = (base / "lumora-fuzz-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        std::abort();
    }
    g_folder = folder;
    std::atexit(RemoveFolder);
    return g_folder;
}

}  // namespace lumora::fuzz
