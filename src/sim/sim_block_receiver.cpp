#include "sim/sim_block_receiver.h"

#include <algorithm>

#include "device/report_frame.h"
#include "platform/little_endian.h"

namespace lumora {

namespace {

constexpr std::uint32_t kBlockSize = 1024;
// A block trailer carries its two sums in bytes 1 to 8; the rest is zero.
constexpr std::size_t kTrailerZerosFrom = 9;

bool ZeroFrom(const Report& report, std::size_t first) {
    return std::all_of(report.begin() + static_cast<std::ptrdiff_t>(first), report.end(),
                       [](std::uint8_t byte) { return byte == 0; });
}

}  // namespace

bool SimBlockReceiver::Start(const Report& header) {
    m_receiving = false;
    m_complete = false;
    m_blocksDone = 0;
    m_image.clear();
    m_block.clear();
    m_paddingClean = true;
    if (header[14] != 0 || header[15] != 0) {
        return false;
    }
    m_length = ReadLe32(header, 2);
    m_byteSum = ReadLe32(header, 6);
    m_wordSum = ReadLe32(header, 10);
    if (m_length == 0) {
        m_complete = m_byteSum == 0 && m_wordSum == 0;
        return m_complete;
    }
    m_receiving = true;
    return true;
}

std::optional<std::uint8_t> SimBlockReceiver::Take(const Report& report, bool forceReject) {
    if (!m_receiving) {
        return std::nullopt;
    }
    const std::uint32_t blockLength =
        std::min<std::uint32_t>(kBlockSize, m_length - static_cast<std::uint32_t>(m_image.size()));
    if (m_block.size() < blockLength) {
        const std::uint32_t take = std::min<std::uint32_t>(
            kDataPerReport, blockLength - static_cast<std::uint32_t>(m_block.size()));
        m_block.insert(m_block.end(), report.begin() + 1, report.begin() + 1 + take);
        // The bytes after the image's last byte are zero.
        m_paddingClean = m_paddingClean && ZeroFrom(report, 1 + take);
        return std::nullopt;
    }
    return EndBlock(report, forceReject);
}

std::uint8_t SimBlockReceiver::EndBlock(const Report& trailer, bool forceReject) {
    const bool blockOk = m_paddingClean && ReadLe32(trailer, 1) == ByteSum(m_block) &&
                         ReadLe32(trailer, 5) == WordSum(m_block) &&
                         ZeroFrom(trailer, kTrailerZerosFrom);
    if (forceReject || !blockOk) {
        m_receiving = false;
        return kRejected;
    }
    m_image.insert(m_image.end(), m_block.begin(), m_block.end());
    m_block.clear();
    ++m_blocksDone;
    if (m_image.size() < m_length) {
        return kAccepted;
    }
    // The last block: the whole image must match what the header announced.
    m_receiving = false;
    m_complete = ByteSum(m_image) == m_byteSum && WordSum(m_image) == m_wordSum;
    return m_complete ? kAccepted : kRejected;
}

}  // namespace lumora
