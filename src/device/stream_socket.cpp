#include "device/stream_socket.h"

#include <utility>

namespace lumora {

StreamSocket::StreamSocket(StreamSocket&& other) noexcept
    : m_handle(std::exchange(other.m_handle, -1)) {}

StreamSocket& StreamSocket::operator=(StreamSocket&& other) noexcept {
    if (this != &other) {
        Reset();
        m_handle = std::exchange(other.m_handle, -1);
    }
    return *this;
}

bool StreamSocket::SendAll(std::span<const std::uint8_t> data) {
    std::string error;
    while (!data.empty()) {
        std::size_t sent = 0;
        switch (Send(data, sent, error)) {
            case Io::Ok:
                if (sent == 0) {
                    return false;
                }
                data = data.subspan(sent);
                break;
            case Io::Again:
                break;
            case Io::Gone:
            case Io::Failed:
                return false;
        }
    }
    return true;
}

}  // namespace lumora
