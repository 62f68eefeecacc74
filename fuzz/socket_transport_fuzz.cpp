// Feeds arbitrary bytes to the socket transport as an emulator's greeting and
// frames. The first byte sets the size of the pieces the emulator sends them
// in, so frames arrive whole, split or run together. Whatever arrives, the
// transport must read the greeting as sent, then every whole frame in order
// until the emulator closes, and never hang.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "device/report_frame.h"
#include "device/socket_transport.h"
#include "fuzz_folder.h"

namespace {

constexpr std::size_t kGreetingSize = 6;
// The steering byte, the greeting and a few frames: more frames find nothing
// new and only slow the run.
constexpr std::size_t kMaxInput = 1 + kGreetingSize + 8 * lumora::kReportSize;

std::string g_socketPath;

// What the emulator sends to each client: the current input after its first
// byte, in pieces.
struct Emulation {
    std::mutex mutex;
    std::vector<std::uint8_t> bytes;
    std::size_t piece = 1;
};
// Never destroyed: the emulator thread outlives every input.
Emulation& g_emulation = *new Emulation;

void SendAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t sent = send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0) {
            return;
        }
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
}

// Serves one client: sends the bytes, closes its sending side and takes what
// the client writes until it closes, so that no unread byte turns the close
// into a reset.
void Serve(int client) {
    std::vector<std::uint8_t> bytes;
    std::size_t piece = 1;
    {
        std::lock_guard lock(g_emulation.mutex);
        bytes = g_emulation.bytes;
        piece = g_emulation.piece;
    }
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        SendAll(client, bytes.data() + at, std::min(piece, bytes.size() - at));
    }
    shutdown(client, SHUT_WR);
    std::uint8_t sink[64];
    while (recv(client, sink, sizeof(sink), 0) > 0) {
    }
    close(client);
}

void Emulate(int listener) {
    for (;;) {
        const int client = accept(listener, nullptr, nullptr);
        if (client >= 0) {
            Serve(client);
        }
    }
}

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_socketPath = (lumora::fuzz::MakeFuzzFolder() / "emulator.sock").string();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    Check(g_socketPath.size() < sizeof(address.sun_path));
    std::memcpy(address.sun_path, g_socketPath.c_str(), g_socketPath.size() + 1);
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    Check(listener >= 0 &&
          bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
          listen(listener, 4) == 0);
    std::thread(Emulate, listener).detach();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    size = std::min(size, kMaxInput);
    {
        std::lock_guard lock(g_emulation.mutex);
        g_emulation.piece = std::size_t{data[0]} + 1;
        g_emulation.bytes.assign(data + 1, data + size);
    }
    const std::uint8_t* const sent = data + 1;
    const std::size_t sentSize = size - 1;

    auto transport = lumora::MakeSocketTransport(g_socketPath);
    const std::vector<lumora::HidInterfaceInfo> found = transport->Enumerate();
    const bool greeted = sentSize >= kGreetingSize;
    Check(found.size() == (greeted ? 1u : 0u));
    if (greeted) {
        const lumora::HidInterfaceInfo& info = found[0];
        Check(info.path == std::string(lumora::kSocketPrefix) + g_socketPath);
        Check(info.vendorId == (sent[0] | sent[1] << 8));
        Check(info.productId == (sent[2] | sent[3] << 8));
        Check(info.version == (sent[4] | sent[5] << 8));
    }
    // Without a greeting the transport connects anew, and fails again.
    auto connection = transport->Open(std::string(lumora::kSocketPrefix) + g_socketPath);
    Check((connection != nullptr) == greeted);
    if (connection == nullptr) {
        return 0;
    }
    Check(connection->Write(lumora::PlainCommand(lumora::CMD_READ_COUNT)) == lumora::IoResult::Ok);
    std::size_t at = kGreetingSize;
    lumora::Report report;
    lumora::IoResult result;
    while ((result = connection->Read(report, lumora::kNoTimeout)) == lumora::IoResult::Ok) {
        Check(at + report.size() <= sentSize &&
              std::equal(report.begin(), report.end(), sent + at));
        at += report.size();
    }
    // The emulator's close is an unplug, once the last whole frame is read.
    Check(result == lumora::IoResult::Gone && sentSize - at < report.size());
    return 0;
}
