#pragma once

#include <sys/types.h>

#include <cerrno>
#include <cstddef>

namespace lumora {

// Repeats a read or write of size bytes until all have gone: step(done) moves
// the bytes from done on and returns how many it moved. An interrupted step is
// repeated; false once a step fails or moves nothing (the end of a file).
template <typename Step>
bool RepeatUntilDone(std::size_t size, Step step) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = step(done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace lumora
