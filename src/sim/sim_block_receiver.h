#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "device/transfer_frame.h"

namespace lumora {

// The keyboard's side of one block transfer (see device/transfer_frame.h),
// each trailer answered with kStatusAccepted or kStatusRejected. A rejection
// ends the transfer. A block is accepted only when its trailer's sums match,
// the trailer's bytes after the sums are zero and the last data report is
// zero-padded.
class SimBlockReceiver {
public:
    // Starts receiving the length a transfer header announced; the caller has
    // read the header and judged its checksum and length. An announcement of
    // length 0 with zero sums completes at once.
    bool Start(const TransferAnnouncement& announcement);

    // Takes the next data report or trailer. Gives the acknowledgement for a
    // trailer and nothing for a data report. forceReject rejects the block
    // whatever its sums are.
    std::optional<std::uint8_t> Take(const Report& report, bool forceReject);

    bool Receiving() const { return m_receiving; }
    // True once every block of the last transfer was accepted and the whole
    // image matched the header.
    bool Complete() const { return m_complete; }
    // Blocks acknowledged so far in this transfer (the number of the block
    // being received is this plus one).
    std::uint32_t BlocksDone() const { return m_blocksDone; }
    const std::vector<std::uint8_t>& Image() const { return m_image; }

private:
    std::uint8_t EndBlock(const Report& trailer, bool forceReject);

    bool m_receiving = false;
    bool m_complete = false;
    TransferAnnouncement m_announced;
    std::uint32_t m_blocksDone = 0;
    std::vector<std::uint8_t> m_image;
    std::vector<std::uint8_t> m_block;
    bool m_paddingClean = true;  // no data report so far had bytes past the image
};

}  // namespace lumora
