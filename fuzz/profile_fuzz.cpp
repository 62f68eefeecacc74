// Reads a profile and checks it as `profile apply` does, up to the image it
// would send, without a keyboard and without writing a file. The first byte
// picks what the rest is:
//   0: the file itself (the JSON reader, the format and the checksum);
//   1: JSON whose checksum is made to match, so that fields of any type and
//      tables of any size reach the reader;
//   2: a profile built from the bytes (keys of every kind with any index,
//      row, text and bytes; rows; names; layout; sleep time) and written as
//      `profile export` writes it, so that most runs reach apply's checks.
// A profile that reads must read again from its own JSON unchanged. Every
// refusal is one line with a reason that quotes no input at length.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "device/keyboard_identity.h"
#include "editors/core/custom_text_encoding.h"
#include "editors/core/media_functions.h"
#include "fuzz_folder.h"
#include "keymap/layout_names.h"
#include "platform/json_text.h"
#include "platform/program_folder.h"
#include "platform/sha256.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"

namespace {

// A refusal holds a few sentences and at most 80 characters of each input it
// quotes; anything longer echoes input.
constexpr std::size_t kLongestRefusal = 400;

void CheckRefusal(const std::string& error) {
    if (error.empty() || error.size() > kLongestRefusal || error.find('\n') != std::string::npos) {
        std::abort();
    }
}

// The JSON with "sha256" over the compact JSON of everything else, keys
// sorted, as a profile carries it; unchanged when it is no JSON object.
std::string WithMatchingChecksum(const std::string& json) {
    nlohmann::json content;
    std::string reason;
    if (!lumora::ParseJson(json, content, reason) || !content.is_object()) {
        return json;
    }
    content.erase("sha256");
    content["sha256"] = lumora::Sha256Hex(lumora::JsonText(content, lumora::JsonLayout::Compact));
    return lumora::JsonText(content, lumora::JsonLayout::Compact);
}

std::vector<std::uint8_t> SomeBytes(FuzzedDataProvider& input) {
    return input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 70));
}

lumora::ProfileKey SomeKey(FuzzedDataProvider& input) {
    constexpr lumora::AssignKind kKinds[] = {lumora::AssignMedia, lumora::AssignShortcut,
                                             lumora::AssignCustomText};
    lumora::ProfileKey key;
    key.index = input.ConsumeIntegralInRange(-2, lumora::kKeyCount + 1);
    key.legend = input.ConsumeRandomLengthString(8);
    key.kind = input.PickValueInArray(kKinds);
    key.row = input.ConsumeIntegralInRange(-2, 52);
    const lumora::MediaFunction& media = input.PickValueInArray(lumora::kMediaFunctions);
    key.media =
        input.ConsumeBool() ? std::string(media.englishName) : input.ConsumeRandomLengthString(20);
    key.text = input.ConsumeRandomLengthString(70);
    switch (input.ConsumeIntegralInRange(0, 2)) {
        case 0:
            key.bytes = lumora::EncodeCustomText(key.text).bytes;
            break;
        case 1:
            key.bytes = {media.code};
            break;
        default:
            key.bytes = SomeBytes(input);
    }
    return key;
}

std::string BuiltProfileJson(FuzzedDataProvider& input) {
    lumora::Profile profile;
    profile.vendorId = lumora::kKeyboardVendorId;
    profile.productId = lumora::kKeyboardProductId;
    profile.layout = input.ConsumeBool()
                         ? std::string(lumora::LayoutName(input.ConsumeIntegralInRange(0, 11)))
                         : input.ConsumeRandomLengthString(20);
    profile.deviceName = input.ConsumeRandomLengthString(24);
    if (input.ConsumeBool()) {
        profile.sleepTime = input.ConsumeIntegral<std::uint32_t>();
    }
    for (int rows = input.ConsumeIntegralInRange(0, 4); rows > 0; --rows) {
        const int row = input.ConsumeIntegralInRange(0, lumora::kShortcutRowCount - 1);
        profile.shortcuts[row] = {input.ConsumeRandomLengthString(20), SomeBytes(input)};
        profile.texts[row] = input.ConsumeRandomLengthString(70);
    }
    for (int keys = input.ConsumeIntegralInRange(0, 40); keys > 0; --keys) {
        profile.keys.push_back(SomeKey(input));
    }
    return lumora::ProfileJson(profile);
}

}  // namespace

// The JSON reader makes many small allocations a run; in AddressSanitizer's default
// 256 MB quarantine of freed memory they would cost most of the time in fresh
// pages. A smaller one still catches a use soon after a free.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lumora::SetProgramFolderOverride(lumora::fuzz::MakeFuzzFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    FuzzedDataProvider input(data + 1, size - 1);
    std::string json;
    switch (data[0] % 3) {
        case 0:
            json = input.ConsumeRemainingBytesAsString();
            break;
        case 1:
            json = WithMatchingChecksum(input.ConsumeRemainingBytesAsString());
            break;
        default:
            json = BuiltProfileJson(input);
    }
    lumora::Profile profile;
    std::string error;
    if (!lumora::ReadProfile(json, profile, error)) {
        return 0;
    }
    lumora::Profile again;
    const std::string written = lumora::ProfileJson(profile);
    if (!lumora::ReadProfile(written, again, error) || lumora::ProfileJson(again) != written) {
        std::abort();
    }
    if (!lumora::LoadProfileIntoStore(profile, std::nullopt, error)) {
        CheckRefusal(error);
    }
    return 0;
}
