#include "platform/tar_archive.h"

#include <algorithm>
#include <cstdio>

namespace lumora {

namespace {

constexpr std::size_t kBlock = 512;
constexpr std::size_t kNameField = 100;
// An 11-digit octal size field holds sizes below 8 GiB.
constexpr std::uint64_t kLargestSize = (std::uint64_t{1} << 33) - 1;

// Writes value as zero-padded octal digits ending in NUL over the field.
void PutOctal(std::uint8_t* field, std::size_t width, std::uint64_t value) {
    std::snprintf(reinterpret_cast<char*>(field), width, "%0*llo", static_cast<int>(width - 1),
                  static_cast<unsigned long long>(value));
}

void PutText(std::uint8_t* field, std::string_view text) {
    std::copy(text.begin(), text.end(), field);
}

}  // namespace

bool TarArchive::Add(const std::string& name, std::span<const std::uint8_t> data,
                     std::time_t modified) {
    if (name.empty() || name.size() > kNameField || data.size() > kLargestSize) {
        return false;
    }
    std::uint8_t header[kBlock] = {};
    PutText(header, name);
    PutOctal(header + 100, 8, 0644);          // mode
    PutOctal(header + 108, 8, 0);             // owner
    PutOctal(header + 116, 8, 0);             // group
    PutOctal(header + 124, 12, data.size());  // size
    PutOctal(header + 136, 12, static_cast<std::uint64_t>(std::max<std::time_t>(modified, 0)));
    header[156] = '0';  // a regular file
    PutText(header + 257, std::string_view("ustar\0"
                                           "00",
                                           8));
    PutText(header + 265, "root");
    PutText(header + 297, "root");
    // The checksum is summed with its own field taken as blanks.
    std::fill_n(header + 148, 8, ' ');
    unsigned sum = 0;
    for (std::uint8_t byte : header) {
        sum += byte;
    }
    PutOctal(header + 148, 7, sum);
    m_bytes.insert(m_bytes.end(), header, header + kBlock);
    m_bytes.insert(m_bytes.end(), data.begin(), data.end());
    m_bytes.resize((m_bytes.size() + kBlock - 1) / kBlock * kBlock, 0);
    return true;
}

bool TarArchive::Add(const std::string& name, const std::string& text, std::time_t modified) {
    return Add(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
               modified);
}

std::vector<std::uint8_t> TarArchive::Finish() const {
    std::vector<std::uint8_t> archive = m_bytes;
    archive.resize(archive.size() + 2 * kBlock, 0);
    return archive;
}

}  // namespace lumora
