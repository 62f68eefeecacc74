#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "device/emulator_address.h"
#include "device/interruptible_wait.h"

namespace lumora {

// One stream socket, local (unix) or loopback TCP, closed with its owner.
class StreamSocket {
public:
    enum class Io { Ok, Again, Gone, Failed };

    StreamSocket() = default;
    explicit StreamSocket(WaitableHandle handle) : m_handle(handle) {}
    ~StreamSocket() { Reset(); }
    StreamSocket(StreamSocket&& other) noexcept;
    StreamSocket& operator=(StreamSocket&& other) noexcept;

    bool valid() const { return m_handle >= 0; }
    WaitableHandle handle() const { return m_handle; }
    void Reset();

    // One receive into buffer, after a wait said it is readable: Ok with the
    // count in got, Gone when the peer closed or reset the connection, Again
    // when the call should simply be made again.
    Io Receive(std::span<std::uint8_t> buffer, std::size_t& got);
    // One send of data: Ok with the count in sent; the system's reason in error
    // on Gone and Failed.
    Io Send(std::span<const std::uint8_t> data, std::size_t& sent, std::string& error);
    // Sends all of data; false on any failure.
    bool SendAll(std::span<const std::uint8_t> data);
    // Ends both directions: the peer sees the end, and a wait on this socket ends.
    void ShutDown();

private:
    WaitableHandle m_handle = -1;
};

// Connects to an emulator; invalid when nobody listens there. A send that
// finds the emulator's buffer full gives up after a second.
StreamSocket ConnectStream(const EmulatorAddress& address);

// Listens at address, replacing a stale local socket file; a TCP port 0 is
// replaced in address by the port the system picked. False with the reason in
// error.
bool ListenStream(EmulatorAddress& address, StreamSocket& listener, std::string& error);

// The next client of a listener that a wait found readable; invalid with
// retry set when the client gave up before it was taken.
StreamSocket AcceptStream(const StreamSocket& listener, bool& retry);

}  // namespace lumora
