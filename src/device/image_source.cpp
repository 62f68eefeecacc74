#include "device/image_source.h"

#include <algorithm>

namespace lumora {

bool MemoryImageSource::Read(std::uint64_t offset, std::span<std::uint8_t> into) {
    if (offset > m_bytes.size() || into.size() > m_bytes.size() - offset) {
        return false;
    }
    std::ranges::copy(m_bytes.subspan(offset, into.size()), into.begin());
    return true;
}

}  // namespace lumora
