#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "device/transport.h"

namespace lumora {

// The keyboard's side of one block transfer: a transfer header announcing the
// image length and its two sums, then per block of up to 1024 bytes the data
// reports and a trailer with the block's sums, each trailer answered with
// acknowledgement 1 (accepted) or 2 (rejected). A rejection ends the transfer.
// A block is accepted only when its trailer's sums match, the trailer's bytes
// after the sums are zero and the last data report is zero-padded.
class SimBlockReceiver {
public:
    static constexpr std::uint8_t kAccepted = 1;
    static constexpr std::uint8_t kRejected = 2;

    // Checks a transfer header (zero bytes 14 and 15) and starts receiving the
    // length it announces; the caller has judged its checksum and length. A
    // header of length 0 with zero sums completes at once.
    bool Start(const Report& header);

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
    std::uint32_t m_length = 0;
    std::uint32_t m_byteSum = 0;
    std::uint32_t m_wordSum = 0;
    std::uint32_t m_blocksDone = 0;
    std::vector<std::uint8_t> m_image;
    std::vector<std::uint8_t> m_block;
    bool m_paddingClean = true;  // no data report so far had bytes past the image
};

}  // namespace lumora
