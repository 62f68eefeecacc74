// The profile file as earlier versions wrote it: data/ holds files written
// then, and this version must read them and write them byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "profiles/profile.h"

namespace lumora {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Every kind of key, Unicode, characters JSON escapes, and the largest sleep time.
TEST(ProfileFormat, EarlierFileIsReadAndWrittenAgainByteForByte) {
    for (const char* name : {"profile_every_character.json", "profile_exported.json"}) {
        const std::string written = ReadAll(std::filesystem::path(LUMORA_PROFILE_DATA) / name);
        ASSERT_FALSE(written.empty()) << name;
        Profile profile;
        std::string error;
        ASSERT_TRUE(ReadProfile(written, profile, error)) << name << ": " << error;
        EXPECT_EQ(ProfileJson(profile), written) << name;
    }
}

TEST(ProfileFormat, RefusalReasons) {
    struct Row {
        std::string json;
        const char* error;
    };
    const Row rows[] = {
        {"", "The file is not a profile: illegal value."},
        {"[]", "The file is not a profile: no error occurred."},
        {"{\"format\": 2}", "The profile has format version 2; this program reads version 1."},
        {"{\"format\": \"1\"}",
         "The profile has format version none; this program reads version 1."},
        {"{\"format\": 1, \"sha256\": \"00\"}",
         "The profile's checksum does not match its content: it was changed after export."},
    };
    for (const Row& row : rows) {
        Profile profile;
        std::string error;
        EXPECT_FALSE(ReadProfile(row.json, profile, error)) << row.json;
        EXPECT_EQ(error, row.error);
    }
}

}  // namespace
}  // namespace lumora
