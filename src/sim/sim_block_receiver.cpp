#include "sim/sim_block_receiver.h"

#include <algorithm>

#include "device/report_frame.h"

namespace lumora {

bool SimBlockReceiver::Start(const TransferAnnouncement& announcement) {
    m_receiving = false;
    m_complete = false;
    m_blocksDone = 0;
    m_image.clear();
    m_block.clear();
    m_paddingClean = true;
    m_announced = announcement;
    if (m_announced.length == 0) {
        m_complete = m_announced.sums == TransferSums{};
        return m_complete;
    }
    m_receiving = true;
    return true;
}

std::optional<std::uint8_t> SimBlockReceiver::Take(const Report& report, bool forceReject) {
    if (!m_receiving) {
        return std::nullopt;
    }
    const std::size_t blockLength =
        std::min(kTransferBlockSize, std::size_t{m_announced.length} - m_image.size());
    if (m_block.size() < blockLength) {
        const std::size_t take = std::min(kDataPerReport, blockLength - m_block.size());
        const auto data = DataOf(report);
        m_block.insert(m_block.end(), data.begin(),
                       data.begin() + static_cast<std::ptrdiff_t>(take));
        // The bytes after the image's last byte are zero.
        m_paddingClean = m_paddingClean && AllZero(data.subspan(take));
        return std::nullopt;
    }
    return EndBlock(report, forceReject);
}

std::uint8_t SimBlockReceiver::EndBlock(const Report& trailer, bool forceReject) {
    TransferSums sums;
    const bool blockOk =
        m_paddingClean && ReadBlockTrailer(trailer, sums) && sums == SumsOf(m_block);
    if (forceReject || !blockOk) {
        m_receiving = false;
        return kStatusRejected;
    }
    m_image.insert(m_image.end(), m_block.begin(), m_block.end());
    m_block.clear();
    ++m_blocksDone;
    if (m_image.size() < m_announced.length) {
        return kStatusAccepted;
    }
    // The last block: the whole image must match what the header announced.
    m_receiving = false;
    m_complete = SumsOf(m_image) == m_announced.sums;
    return m_complete ? kStatusAccepted : kStatusRejected;
}

}  // namespace lumora
