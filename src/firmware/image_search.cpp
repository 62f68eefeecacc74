/*
 * Decides, for each name in a folder listing, whether that firmware image should be sent to the
 * keyboard. ListImageFiles collects the candidate names in case-independent order, and
 * SearchImages hands each one to Judge. Judge checks the name's length and prefix, then compares
 * its type and version with the KeyboardTexts taken from the module identities, and finally checks
 * its length through ImageSizes. Only the first name judged Newer becomes the chosen one, and
 * later newer names are held for the next run. DecisionText turns each decision into the text that
 * the listing shows.
 */
#include "firmware/image_search.h"

#include <algorithm>
#include <cctype>

#include "firmware/image_size.h"
#include "resources/ids/message_ids.h"

namespace lumora {

namespace {

// Each character goes through unsigned char, because std::tolower is undefined for the negative
// char values that bytes above 127 would give.
std::string Lowercase(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Large or TooLong for a length that sizes does not take, else nothing.
std::optional<ImageDecision> SizeRefusal(const std::string& name, const ImageSizes& sizes) {
    // An empty function leaves every name's length unjudged, and so does a name for which the
    // function returns nothing; such a name can still be chosen.
    const std::optional<std::uint64_t> size = sizes.of ? sizes.of(name) : std::nullopt;
    if (!size) {
        return std::nullopt;
    }
    // TooLong is refused whatever takeLarge says; Large is refused only while takeLarge is false.
    switch (ClassOfImageSize(*size)) {
        case ImageSizeClass::TooLong:
            return ImageDecision::TooLong;
        case ImageSizeClass::Large:
            return sizes.takeLarge ? std::nullopt : std::optional(ImageDecision::Large);
        case ImageSizeClass::Ordinary:
            break;
    }
    return std::nullopt;
}

// The checks run in a fixed order and the first one that fails sets the decision, so a short name
// is NameTooShort even if its prefix is wrong too. started tells whether an earlier name in the
// listing has already been chosen.
ImageVerdict Judge(const std::string& name, const KeyboardTexts& keyboard, const ImageSizes& sizes,
                   bool started) {
    ImageVerdict verdict{.name = name};
    const std::optional<ImageModule> module = ModuleOfName(name);
    if (name.size() < kImageNameLength) {
        verdict.decision = ImageDecision::NameTooShort;
    } else if (!module) {
        verdict.decision = ImageDecision::NotAnImageName;
    } else if (TypeOfName(name) != keyboard.Of(*module).type) {
        verdict.decision = ImageDecision::OtherModuleType;
    } else if (VersionNumber(VersionOfName(name)) <= VersionNumber(keyboard.Of(*module).version)) {
        verdict.decision = ImageDecision::LatestVersion;
        verdict.message =
            *module == ImageModule::Bluetooth ? kMessageBluetoothLatest : kMessageMainboardLatest;
    } else if (const auto refusal = SizeRefusal(name, sizes)) {
        verdict.decision = *refusal;
    } else if (started) {
        verdict.decision = ImageDecision::NewerNextRun;
        verdict.message =
            *module == ImageModule::Bluetooth ? kMessageBluetoothNextRun : kMessageMainboardNextRun;
    } else {
        verdict.decision = ImageDecision::Newer;
    }
    return verdict;
}

}  // namespace

KeyboardTexts KeyboardTexts::From(const ModuleIdentities& identities) {
    if (identities.Unknown()) {
        return {};
    }
    return {{identities.bluetooth.VersionText(), identities.bluetooth.TypeText()},
            {identities.mainboard.VersionText(), identities.mainboard.TypeText()}};
}

const ModuleTexts& KeyboardTexts::Of(ImageModule module) const {
    return module == ImageModule::Bluetooth ? bluetooth : mainboard;
}

ImageSizes SizesIn(const std::filesystem::path& folder, bool takeLarge) {
    return {.of = [folder](const std::string& name) { return ImageFileSize(folder / name); },
            .takeLarge = takeLarge};
}

ImageSearch SearchImages(std::span<const std::string> listing, const KeyboardTexts& keyboard,
                         const ImageSizes& sizes) {
    ImageSearch search;
    for (const std::string& name : listing) {
        // Judge returns Newer only while nothing is chosen, so chosen is set at most once and
        // points at the first Newer verdict. For example, with two newer names, the first gets
        // Newer and chosen 0, and the second gets NewerNextRun.
        search.verdicts.push_back(Judge(name, keyboard, sizes, search.chosen.has_value()));
        if (search.verdicts.back().decision == ImageDecision::Newer) {
            search.chosen = search.verdicts.size() - 1;
        }
    }
    return search;
}

// Ties the byte count written into the Large text to kLargeImageBytes, so changing the constant
// stops the build until the text is changed as well.
static_assert(kLargeImageBytes == 1'200'000, "DecisionText names the limit");

const char* DecisionText(ImageDecision decision) {
    switch (decision) {
        case ImageDecision::Newer:
            return "newer";
        case ImageDecision::NewerNextRun:
            return "newer, left for the next run";
        case ImageDecision::LatestVersion:
            return "latest version";
        case ImageDecision::OtherModuleType:
            return "other module type";
        case ImageDecision::NameTooShort:
            return "skipped: name too short";
        case ImageDecision::NotAnImageName:
            return "skipped: not segment1 or segment2";
        case ImageDecision::Large:
            return "skipped: newer, but larger than 1200000 bytes";
        case ImageDecision::TooLong:
            return "skipped: newer, but 4 GiB or larger";
    }
    return "";
}

std::vector<std::string> ListImageFiles(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error_code constructor, a folder that cannot be opened gives no entries and an
    // empty result instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const std::string lower = Lowercase(name);
        // The test uses the lowercased name, but the name is stored as spelled so that it can be
        // opened as it is.
        if (lower.starts_with("segment") && lower.ends_with(".bin")) {
            names.push_back(name);
        }
    }
    // Lowercase is used as the sort key, so "Segment2.bin" sorts after "segment1.bin" whatever the
    // letter case.
    std::ranges::sort(names, {}, Lowercase);
    return names;
}

}  // namespace lumora
