#pragma once

#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <vector>

namespace lumora {

// A tar archive in the POSIX ustar format, built in memory: regular files of
// mode 0644 owned by root, as any tar unpacks them.
class TarArchive {
public:
    // False when the name does not fit the format (empty, or longer than 100
    // bytes) or the file is 8 GiB or more.
    bool Add(const std::string& name, std::span<const std::uint8_t> data, std::time_t modified);
    bool Add(const std::string& name, const std::string& text, std::time_t modified);

    // The archive with its end-of-archive blocks.
    std::vector<std::uint8_t> Finish() const;

private:
    std::vector<std::uint8_t> m_bytes;
};

}  // namespace lumora
