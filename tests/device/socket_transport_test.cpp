// The external emulator's local socket: identity on connect, then frames.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "device/combined_transport.h"
#include "device/found_transport.h"
#include "device/socket_transport.h"
#include "device/transport_choice.h"
#include "device/wire_trace.h"
#include "link_fixture.h"

namespace lumora::test {
namespace {

// Accepts one connection, sends its identity and answers every frame with
// status 1 under its command's code, until Unplug closes its end.
class TinyEmulator {
public:
    TinyEmulator(const std::filesystem::path& path, std::array<std::uint8_t, 6> identity)
        : m_identity(identity) {
        m_listener = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        EXPECT_EQ(bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        EXPECT_EQ(listen(m_listener, 1), 0);
        m_thread = std::thread([this] { Serve(); });
    }
    ~TinyEmulator() {
        shutdown(m_listener, SHUT_RDWR);
        Unplug();
        m_thread.join();
        close(m_listener);
    }
    void Unplug() {
        std::lock_guard lock(m_mutex);
        if (m_peer >= 0) {
            shutdown(m_peer, SHUT_RDWR);
        }
    }

private:
    void Serve() {
        int peer = accept(m_listener, nullptr, nullptr);
        if (peer < 0) {
            return;
        }
        {
            std::lock_guard lock(m_mutex);
            m_peer = peer;
        }
        send(peer, m_identity.data(), m_identity.size(), MSG_NOSIGNAL);
        Report frame;
        CommandTracker commands;
        while (recv(peer, frame.data(), frame.size(), MSG_WAITALL) ==
               static_cast<ssize_t>(frame.size())) {
            Report answer = Frame({0x01, commands.CodeOf(frame), 0x01});
            send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
        }
        std::lock_guard lock(m_mutex);
        close(peer);
        m_peer = -1;
    }

    std::array<std::uint8_t, 6> m_identity;
    int m_listener = -1;
    std::mutex m_mutex;
    int m_peer = -1;
    std::thread m_thread;
};

class SocketLinkTest : public LinkTest {
protected:
    void OpenSocket() {
        TransportChoice choice = ChooseTransport("unix:" + SocketPath().string());
        m_link = std::make_unique<DeviceLink>(std::move(choice.transport));
        m_link->FindDevice();
    }
    std::filesystem::path SocketPath() const { return m_folder / "kbd.sock"; }
};

struct IdentityCase {
    const char* name;
    std::array<std::uint8_t, 6> identity;
    bool open;
};

const IdentityCase kIdentityCases[] = {
    {"Keyboard", {0xC4, 0xBC, 0x50, 0x10, 0x00, 0x01}, true},
    {"BigEndianIsNoMatch", {0xBC, 0xC4, 0x10, 0x50, 0x01, 0x00}, false},
    {"OtherVersion", {0xC4, 0xBC, 0x50, 0x10, 0x00, 0x02}, false},
};

class SocketIdentity : public SocketLinkTest, public testing::WithParamInterface<IdentityCase> {};

TEST_P(SocketIdentity, OpensOnlyAnEmulatorWithTheKeyboardsIdentity) {
    TinyEmulator emulator(SocketPath(), GetParam().identity);
    OpenSocket();
    EXPECT_EQ(m_link->g_deviceOpen == 1, GetParam().open);
    EXPECT_EQ(m_link->devicePath(), "unix:" + SocketPath().string());
    EXPECT_EQ(m_link->Handshake(), GetParam().open);
}

INSTANTIATE_TEST_SUITE_P(Socket, SocketIdentity, testing::ValuesIn(kIdentityCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SocketLinkTest, EmulatorClosingIsAnUnplug) {
    TinyEmulator emulator(SocketPath(), {0xC4, 0xBC, 0x50, 0x10, 0x00, 0x01});
    OpenSocket();
    ASSERT_TRUE(m_link->Handshake());
    emulator.Unplug();
    EXPECT_TRUE(Eventually([&] { return m_link->g_deviceOpen == 0; }));
    EXPECT_FALSE(m_link->Handshake());
    EXPECT_EQ(DescribeFailure(m_link->lastError()), "the keyboard emulator closed the connection");
}

TEST_F(SocketLinkTest, NoEmulatorListeningFindsNothing) {
    OpenSocket();
    EXPECT_EQ(m_link->g_deviceOpen, 0);
}

TEST_F(SocketLinkTest, SeveralEmulatorsAreListedInOrderAndOpenedOnTheSearchsConnection) {
    const std::array<std::uint8_t, 6> keyboard = {0xC4, 0xBC, 0x50, 0x10, 0x00, 0x01};
    // Each emulator accepts one connection, so an open works only on the search's.
    TinyEmulator first(m_folder / "b.sock", keyboard);
    TinyEmulator second(m_folder / "a.sock", keyboard);
    const std::unique_ptr<HidTransport> transport = MakeSocketTransport(
        std::vector<std::string>{(m_folder / "b.sock").string(), (m_folder / "none.sock").string(),
                                 (m_folder / "a.sock").string()});
    const std::vector<HidInterfaceInfo> listed = transport->Enumerate();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].serialNumber, "b.sock");
    EXPECT_EQ(listed[1].serialNumber, "a.sock");
    for (const HidInterfaceInfo& info : listed) {
        const std::unique_ptr<HidConnection> connection = transport->Open(info.path);
        ASSERT_NE(connection, nullptr);
        ASSERT_EQ(connection->Write(Frame({0x01, 0x02})), IoResult::Ok);
        Report answer;
        EXPECT_EQ(connection->Read(answer, std::chrono::seconds(10)), IoResult::Ok);
    }
}

// A command enumerates once and gives each keyboard's link the connection the
// search opened, through the transports a command stacks on the sockets.
TEST_F(SocketLinkTest, ALinkTakesOverTheSearchsConnection) {
    const std::array<std::uint8_t, 6> keyboard = {0xC4, 0xBC, 0x50, 0x10, 0x00, 0x01};
    // Each emulator accepts one connection, so a link that connected again
    // would never get an identity.
    TinyEmulator first(m_folder / "a.sock", keyboard);
    TinyEmulator second(m_folder / "b.sock", keyboard);
    const std::vector<std::string> sockets{(m_folder / "a.sock").string(),
                                           (m_folder / "b.sock").string()};
    WireTrace trace;
    std::vector<std::unique_ptr<HidTransport>> parts;
    parts.push_back(MakeSocketTransport(sockets));
    TracingTransport enumerated(
        MakeCombinedTransport(std::move(parts), [](const auto&) { return true; }), trace);
    const std::vector<HidInterfaceInfo> listed = enumerated.Enumerate();
    ASSERT_EQ(listed.size(), 2u);
    for (const HidInterfaceInfo& info : listed) {
        SCOPED_TRACE(info.path);
        DeviceLink link(MakeFoundTransport(MakeSocketTransport(info.path.substr(5)), info,
                                           enumerated.TakeOpened(info.path)));
        link.SetPathFilter(info.path);
        link.FindDevice();
        ASSERT_EQ(link.g_deviceOpen, 1);
        EXPECT_TRUE(link.Handshake());
        EXPECT_EQ(enumerated.TakeOpened(info.path), nullptr) << "handed over twice";
    }
}

}  // namespace
}  // namespace lumora::test
