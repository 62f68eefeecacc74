/*
 * Checks the functions that read a firmware image's file name: the decimal number at the front of
 * a version text, the module chosen by the name's first eight characters, that module's transfer
 * code, and the type, version and identity fields cut from the sixteen characters after the
 * underscore. Each row streams its text into the failure message, so a failing row names itself.
 */
#include "firmware/image_name.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(ImageName, VersionNumberReadsLeadingDecimalDigits) {
    const struct {
        const char* text;
        std::uint32_t number;
    } cases[] = {
        {"2d0eb3cd1f", 2},
        {"d0eb3cd1f0", 0},  // a leading hexadecimal letter
        {"000102030a", 102030},
        {"0001020307", 1020307},
        {"2147483647", 2147483647u},
        {"2147483648", 2147483647u},  // ten digits beyond the range clamp
        {"9999999999", 2147483647u},
        {"  +42x", 42},
        {"-1", 0xFFFFFFFFu},  // negative, compared as unsigned
        {"", 0},
    };
    for (const auto& c : cases) {
        // Reading stops at the first character that is not a digit, so "000102030a" gives 102030
        // while "0001020307" gives 1020307.
        EXPECT_EQ(VersionNumber(c.text), c.number) << c.text;
    }
}

TEST(ImageName, PrefixChoosesTheModuleAndItsTransferCode) {
    const struct {
        const char* name;
        std::optional<ImageModule> module;
    } cases[] = {
        {"segment1", ImageModule::Bluetooth},
        {"segment1anything", ImageModule::Bluetooth},  // only the first 8 characters count
        {"segment2_2d0eb3cd4501a21f.bin", ImageModule::Mainboard},
        {"Segment1_2d0eb3cd4501a21f.bin", std::nullopt},  // exact letter case
        {"segment", std::nullopt},
        {"segment3_2d0eb3cd4501a21f.bin", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModuleOfName(c.name), c.module) << c.name;
    }
    EXPECT_EQ(TransferCodeOf(ImageModule::Bluetooth), 0x12);
    EXPECT_EQ(TransferCodeOf(ImageModule::Mainboard), 0x13);
}

TEST(ImageName, FieldsOfTheNameFormat) {
    const std::string name = "segment2_2d0eb3cd4501a21f.bin";
    // For the identity 2d0eb3cd4501a21f, the type is its 9th to 14th characters, 4501a2, and the
    // version is its first eight characters plus its last two, 2d0eb3cd1f.
    EXPECT_EQ(TypeOfName(name), "4501a2");
    EXPECT_EQ(VersionOfName(name), "2d0eb3cd1f");
    EXPECT_EQ(IdentityOfName(name), "2d0eb3cd4501a21f");
    EXPECT_EQ(IdentityOfName("segment2_2d0eb3cd4501a2.bin"), std::nullopt);
    EXPECT_EQ(IdentityOfName("segment2_firmware-update.bin"), std::nullopt);
    EXPECT_EQ(TypeOfName("segment2_2d0eb3cd"), "");
}

}  // namespace
}  // namespace lumora
