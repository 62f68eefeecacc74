#include "device/module_identity.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

// The identity stream runs from byte 4 of the first version report into byte
// 4 of the second: Bluetooth in bytes 4 to 11, the mainboard in bytes 12 to 16
// and then 4 to 6 of the second report.
Report Version(std::initializer_list<std::uint8_t> fromByte4) {
    Report report{0x01, 0x11, 0x01};
    std::ranges::copy(fromByte4, report.begin() + 4);
    return report;
}

struct VersionCase {
    const char* name;
    Report first;
    Report second;
    const char* message;
};

const VersionCase kCases[] = {
    {"Identities",
     Version({0x1F, 0xA2, 0x01, 0x45, 0xCD, 0xB3, 0x0E, 0x2D, 0x0A, 0xA2, 0x01, 0x45, 0x03}),
     Version({0x02, 0x01, 0x00}),
     "Firmware Version:\nBluetooth-2d0eb3cd4501a21f\nMainboard-000102034501a20a"},
    {"Unknown", Version({0xFF, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0}), Version({0, 0, 0xFF}),
     "Firmware Version:Unknown"},
    {"OneFfIsStillAnIdentity", Version({0xFF, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0}),
     Version({0, 0, 0xFE}),
     "Firmware Version:\nBluetooth-ff000000000000ff\nMainboard-fe000000000000ff"},
};

class VersionMessageTest : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionMessageTest, ShowsIdentityTextsOrUnknown) {
    EXPECT_EQ(VersionMessage(ModuleIdentities::From(GetParam().first, GetParam().second),
                             "Firmware Version:", "Unknown"),
              GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Device, VersionMessageTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Image file names are matched against the version and type texts.
TEST(ModuleIdentityTest, VersionAndTypeTextsPickTheirBytes) {
    const ModuleIdentity identity{{0x1F, 0xA2, 0x01, 0x45, 0xCD, 0xB3, 0x0E, 0x2D}};
    EXPECT_EQ(identity.IdentityText(), "2d0eb3cd4501a21f");
    EXPECT_EQ(identity.VersionText(), "2d0eb3cd1f");
    EXPECT_EQ(identity.TypeText(), "4501a2");
}

}  // namespace
}  // namespace lumora
