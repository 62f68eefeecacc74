#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "device/emulator_address.h"
#include "device/interruptible_wait.h"
#include "device/stream_socket.h"
#include "device/wire_trace.h"
#include "sim/sim_keyboard.h"

namespace lumora {

// Serves one simulated keyboard on a local (unix) socket or a loopback TCP
// port to any number of clients at
// once (the configurator and lumoractl may share it, as two programs may open
// one hidraw node); each client gets the answers to its own reports. Each
// accepted client first receives 6 bytes (vendor id, product id, version, each
// 16-bit little-endian); after that every 17-byte frame from the client is an
// output report and every frame to it an input report. A client may close at
// any time; the keyboard and its state stay. An unplug fault closes the socket
// of the client that caused it, and of every other client at its next report;
// the next client to connect finds the keyboard plugged in again.
class SimServer {
public:
    // trace may be null; otherwise every report is traced and connections noted.
    SimServer(std::shared_ptr<SimKeyboard> keyboard, WireTrace* trace);
    ~SimServer();
    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    // Binds the socket at address (a path, or "tcp:127.0.0.1:PORT"; port 0
    // lets the system pick one), replacing a stale socket file. False with a
    // reason in error when that fails.
    bool Listen(const std::string& address, std::string& error);

    // Where it listens: the socket's path, or "tcp:127.0.0.1:PORT" with the
    // port it got.
    std::string Address() const { return EmulatorAddressText(m_address); }

    // Serves clients until Stop() and all of them have been closed; false when
    // waiting for a client fails.
    bool Run();

    // Ends Run() and the current client. Callable from any thread.
    void Stop();

    // Unplugs the keyboard and plugs it in again (SimKeyboard::PowerCycle)
    // and closes every client's socket, as a real unplug ends every open
    // line; the next client finds the keyboard afresh. Callable from any thread.
    void PowerCycle();

private:
    void Serve(StreamSocket client);

    const std::shared_ptr<SimKeyboard> m_keyboard;
    WireTrace* const m_trace;
    EmulatorAddress m_address;
    StreamSocket m_listener;
    // Interrupted by Stop: ends the wait for clients and every client's wait.
    InterruptibleWait m_stop;
    std::atomic<bool> m_stopped{false};
    std::mutex m_clientsMutex;
    std::set<StreamSocket*> m_clients;  // the sockets of the greeted clients
};

}  // namespace lumora
