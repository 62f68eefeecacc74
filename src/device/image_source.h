#pragma once

#include <cstdint>
#include <span>

namespace lumora {

// Where a block transfer takes the image's bytes from, a block at a time, so
// that an image in a file is never held in memory whole.
class ImageSource {
public:
    virtual ~ImageSource() = default;

    // The image's length in bytes.
    virtual std::uint64_t Size() const = 0;
    // Fills into with the bytes from offset; false when they cannot all be
    // read.
    virtual bool Read(std::uint64_t offset, std::span<std::uint8_t> into) = 0;
};

// An image already in memory (the layout image, tests).
class MemoryImageSource final : public ImageSource {
public:
    explicit MemoryImageSource(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::uint64_t Size() const override { return m_bytes.size(); }
    bool Read(std::uint64_t offset, std::span<std::uint8_t> into) override;

private:
    std::span<const std::uint8_t> m_bytes;
};

}  // namespace lumora
