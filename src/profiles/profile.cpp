#include "profiles/profile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "editors/core/shortcut_hex.h"
#include "platform/json_text.h"
#include "platform/sha256.h"

namespace lumora {

namespace {

constexpr const char* kChecksumField = "sha256";

struct KindName {
    AssignKind kind;
    const char* name;
};
constexpr KindName kKindNames[] = {
    {AssignMedia, "media"}, {AssignShortcut, "shortcut"}, {AssignCustomText, "text"}};

using nlohmann::json;

// A field of an object; for a missing field or a value that is not an object,
// a value that is neither null nor of any other type.
const json& Field(const json& object, const char* name) {
    static const json kMissing(json::value_t::discarded);
    if (!object.is_object()) {
        return kMissing;
    }
    const auto found = object.find(name);
    return found == object.end() ? kMissing : *found;
}

std::string TextOf(const json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

// A whole number within int's range, or the fallback.
int IntOf(const json& value, int fallback) {
    if (!value.is_number()) {
        return fallback;
    }
    const double number = value.get<double>();
    if (std::trunc(number) != number || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max()) {
        return fallback;
    }
    return static_cast<int>(number);
}

const json& ArrayOf(const json& value) {
    static const json kEmpty = json::array();
    return value.is_array() ? value : kEmpty;
}

// Every byte of a hex text; nothing when a pair is not two hex digits.
std::optional<std::vector<std::uint8_t>> Bytes(const json& value) {
    const std::string text = TextOf(value);
    std::vector<std::uint8_t> bytes = ParseHexSequence(text, text.size());
    if (!value.is_string() || bytes.size() * 2 != text.size()) {
        return std::nullopt;
    }
    return bytes;
}

json KeyJson(const ProfileKey& key) {
    json object{{"index", key.index},
                {"legend", key.legend},
                {"row", key.row},
                {"bytes", HexSequenceText(key.bytes)}};
    for (const KindName& kind : kKindNames) {
        if (kind.kind == key.kind) {
            object["kind"] = kind.name;
        }
    }
    if (key.kind == AssignMedia) {
        object["media"] = key.media;
    } else {
        object["text"] = key.text;
    }
    return object;
}

json ContentJson(const Profile& profile) {
    json keys = json::array();
    for (const ProfileKey& key : profile.keys) {
        keys.push_back(KeyJson(key));
    }
    json shortcuts = json::array();
    for (const ProfileShortcut& shortcut : profile.shortcuts) {
        shortcuts.push_back({{"text", shortcut.text}, {"bytes", HexSequenceText(shortcut.bytes)}});
    }
    return {{"format", profile.format},
            {"vendorId", profile.vendorId},
            {"productId", profile.productId},
            {"layout", profile.layout},
            {"deviceName", profile.deviceName},
            {"sleepTime", profile.sleepTime ? json(*profile.sleepTime) : json(nullptr)},
            {"keys", keys},
            {"shortcuts", shortcuts},
            {"texts", profile.texts}};
}

// The keys are kept sorted, so the compact text is canonical.
std::string Checksum(const json& content) {
    return Sha256Hex(JsonText(content, JsonLayout::Compact));
}

bool ReadKey(const json& value, ProfileKey& key) {
    const auto bytes = Bytes(Field(value, "bytes"));
    const std::string kind = TextOf(Field(value, "kind"));
    const auto found =
        std::ranges::find_if(kKindNames, [&](const KindName& name) { return kind == name.name; });
    if (!value.is_object() || !Field(value, "index").is_number() ||
        !Field(value, "row").is_number() || !bytes || found == std::end(kKindNames)) {
        return false;
    }
    key.index = IntOf(Field(value, "index"), -1);
    key.row = IntOf(Field(value, "row"), -1);
    key.legend = TextOf(Field(value, "legend"));
    key.kind = found->kind;
    key.media = TextOf(Field(value, "media"));
    key.text = TextOf(Field(value, "text"));
    key.bytes = *bytes;
    return true;
}

bool ReadRows(const json& content, Profile& profile) {
    const json& shortcuts = ArrayOf(Field(content, "shortcuts"));
    const json& texts = ArrayOf(Field(content, "texts"));
    if (shortcuts.size() != kShortcutRowCount || texts.size() != kCustomTextRowCount) {
        return false;
    }
    for (int row = 0; row < kShortcutRowCount; ++row) {
        const json& shortcut = shortcuts[row];
        const auto bytes = Bytes(Field(shortcut, "bytes"));
        if (!bytes || !Field(shortcut, "text").is_string() || !texts[row].is_string()) {
            return false;
        }
        profile.shortcuts[row] = {TextOf(Field(shortcut, "text")), *bytes};
        profile.texts[row] = TextOf(texts[row]);
    }
    return true;
}

bool ReadContent(const json& content, Profile& profile) {
    const json& sleep = Field(content, "sleepTime");
    if (!Field(content, "layout").is_string() || !Field(content, "deviceName").is_string() ||
        !Field(content, "vendorId").is_number() || !Field(content, "productId").is_number() ||
        !(sleep.is_null() || sleep.is_number()) || !Field(content, "keys").is_array()) {
        return false;
    }
    profile.vendorId = IntOf(Field(content, "vendorId"), 0);
    profile.productId = IntOf(Field(content, "productId"), 0);
    profile.layout = TextOf(Field(content, "layout"));
    profile.deviceName = TextOf(Field(content, "deviceName"));
    if (sleep.is_number()) {
        const double milliseconds = sleep.get<double>();
        if (milliseconds < 0 || milliseconds > 4294967295.0 ||
            milliseconds != static_cast<double>(static_cast<std::uint32_t>(milliseconds))) {
            return false;
        }
        profile.sleepTime = static_cast<std::uint32_t>(milliseconds);
    }
    for (const json& value : Field(content, "keys")) {
        ProfileKey key;
        if (!ReadKey(value, key)) {
            return false;
        }
        profile.keys.push_back(key);
    }
    return ReadRows(content, profile);
}

}  // namespace

std::string ProfileJson(const Profile& profile) {
    json content = ContentJson(profile);
    content[kChecksumField] = Checksum(ContentJson(profile));
    return JsonText(content, JsonLayout::Indented);
}

bool ReadProfile(const std::string& json, Profile& profile, std::string& error) {
    nlohmann::json content;
    std::string reason;
    const bool parsed = ParseJson(json, content, reason);
    if (!parsed || !content.is_object()) {
        // An array is well-formed JSON, which the reason has always said.
        error = "The file is not a profile: " + (parsed ? "no error occurred" : reason) + ".";
        return false;
    }
    const nlohmann::json& format = Field(content, "format");
    if (!format.is_number() || IntOf(format, 0) != kProfileFormat) {
        error = "The profile has format version " +
                (format.is_number() ? std::to_string(IntOf(format, 0)) : std::string("none")) +
                "; this program reads version " + std::to_string(kProfileFormat) + ".";
        return false;
    }
    const std::string checksum = TextOf(Field(content, kChecksumField));
    content.erase(kChecksumField);
    if (checksum != Checksum(content)) {
        error = "The profile's checksum does not match its content: it was changed after export.";
        return false;
    }
    profile = Profile{};
    if (!ReadContent(content, profile)) {
        error = "The profile has a field of the wrong type or a table of the wrong size.";
        return false;
    }
    return true;
}

}  // namespace lumora
