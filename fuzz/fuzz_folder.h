#pragma once

#include <filesystem>

namespace lumora::fuzz {

// Makes the fuzz target's own folder, on a memory file system where there is
// one: rewriting a file on disk for every input would cost most of the run.
// The folder is removed when the target exits. Aborts when it cannot be made;
// call it once, from LLVMFuzzerInitialize.
std::filesystem::path MakeFuzzFolder();

}  // namespace lumora::fuzz
