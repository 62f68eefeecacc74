#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Whole files as text, for setting up and checking the files of a test.

// Writes text as the whole file, creating the folders above it.
inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
