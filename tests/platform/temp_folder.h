#pragma once

#include <filesystem>
#include <random>
#include <string>

// A fresh folder under the system's temporary folder, only for its owner
// (as mkdtemp makes it), removed afterwards.
class TempFolder {
public:
    TempFolder() {
        const auto parent = std::filesystem::temp_directory_path();
        std::random_device random;
        std::uniform_int_distribution<int> letter(0, 35);
        do {
            std::string name = "lumora-";
            for (int i = 0; i < 6; ++i) {
                name += "abcdefghijklmnopqrstuvwxyz0123456789"[letter(random)];
            }
            m_path = parent / name;
        } while (!std::filesystem::create_directory(m_path));
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
