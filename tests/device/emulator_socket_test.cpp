// The emulator's address: a local socket or a loopback TCP port, served by
// lumora-sim's server and reached by the socket transport alike.
#include <gtest/gtest.h>

#include <thread>

#include "device/emulator_address.h"
#include "device/socket_transport.h"
#include "device/transport_choice.h"
#include "link_fixture.h"
#include "sim/sim_options.h"
#include "sim/sim_server.h"

namespace lumora::test {
namespace {

struct AddressCase {
    const char* text;
    const char* error;  // empty when the address is taken
};

constexpr const char* kOnlyHere =
    ": a keyboard emulator is only reached on this computer, as tcp:127.0.0.1:PORT, because "
    "it lets in whoever connects.";
constexpr const char* kBadPort = ": the port must be a number from 0 to 65535.";

const AddressCase kAddressCases[] = {
    {"tcp:127.0.0.1:0", ""},
    {"tcp:127.0.0.1:65535", ""},
    {"/run/kbd.sock", ""},
    {"tcp:10.0.0.1:5000", kOnlyHere},
    {"tcp:localhost:5000", kOnlyHere},
    {"tcp:0.0.0.0:5000", kOnlyHere},
    {"tcp:[::1]:5000", kOnlyHere},
    {"tcp:5000", kOnlyHere},
    {"tcp:127.0.0.1:65536", kBadPort},
    {"tcp:127.0.0.1:", kBadPort},
    {"tcp:127.0.0.1:80x", kBadPort},
};

class EmulatorAddressParse : public testing::TestWithParam<AddressCase> {};

TEST_P(EmulatorAddressParse, OnlyTheLoopbackHostIsTaken) {
    EmulatorAddress address;
    std::string error;
    const std::string expected =
        *GetParam().error == '\0' ? "" : std::string(GetParam().text) + GetParam().error;
    EXPECT_EQ(ParseEmulatorAddress(GetParam().text, address, error), expected.empty());
    EXPECT_EQ(error, expected);
    if (expected.empty()) {
        EXPECT_EQ(EmulatorAddressText(address), GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(Socket, EmulatorAddressParse, testing::ValuesIn(kAddressCases));

// How a test names the emulator it starts, and what the transport lists for it.
struct ServedCase {
    const char* name;
    bool tcp;
};

const ServedCase kServedCases[] = {{"LocalSocket", false}, {"LoopbackTcp", true}};

class ServedEmulator : public LinkTest, public testing::WithParamInterface<ServedCase> {};

TEST_P(ServedEmulator, IsListedAndHandshakesAlike) {
    SetHandshakeSetting(kSimDemoHandshakeText);
    const std::string listen =
        GetParam().tcp ? "tcp:127.0.0.1:0" : (m_folder / "kbd.sock").string();
    SimServer server(std::make_shared<SimKeyboard>(SimOptions{}), nullptr);
    std::string error;
    ASSERT_TRUE(server.Listen(listen, error)) << error;
    std::thread running([&] { EXPECT_TRUE(server.Run()); });

    const std::string address = server.Address();
    const std::string device = GetParam().tcp ? address : "unix:" + address;
    const std::string serial =
        GetParam().tcp ? address.substr(address.rfind(':') + 1) : std::string("kbd.sock");
    if (GetParam().tcp) {
        EXPECT_NE(address, listen) << "the picked port is told";
    }
    TransportChoice choice = ChooseTransport(device);
    const std::vector<HidInterfaceInfo> listed = choice.transport->Enumerate();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].path, device);
    EXPECT_EQ(listed[0].serialNumber, serial);
    EXPECT_EQ(listed[0].vendorId, 0xBCC4);
    EXPECT_EQ(listed[0].productId, 0x1050);
    EXPECT_EQ(listed[0].version, 0x0100);
    EXPECT_TRUE(IsEmulatorPath(listed[0].path));

    m_link = std::make_unique<DeviceLink>(std::move(choice.transport));
    m_link->FindDevice();
    EXPECT_EQ(m_link->g_deviceOpen, 1);
    EXPECT_TRUE(m_link->Handshake());
    m_link.reset();
    server.Stop();
    running.join();
}

INSTANTIATE_TEST_SUITE_P(Socket, ServedEmulator, testing::ValuesIn(kServedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumora::test
