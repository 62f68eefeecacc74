#include "platform/gzip_compress.h"

// zlib's input pointer is then const.
#define ZLIB_CONST
#include <zlib.h>

#include <limits>

namespace lumora {

namespace {

// zlib's window of 2^15 bytes; adding 16 asks for a gzip header and trailer.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kMemoryLevel = 8;

}  // namespace

bool GzipCompress(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& compressed) {
    if (data.size() > std::numeric_limits<uInt>::max()) {
        return false;
    }
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        return false;
    }
    // The bound covers the gzip header and trailer too, so one call finishes.
    std::vector<std::uint8_t> output(deflateBound(&stream, data.size()));
    stream.next_in = data.data();
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = output.data();
    stream.avail_out = static_cast<uInt>(output.size());
    const bool finished = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    output.resize(stream.total_out);
    deflateEnd(&stream);
    if (finished) {
        compressed = std::move(output);
    }
    return finished;
}

}  // namespace lumora
