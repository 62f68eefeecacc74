#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "device/module_identity.h"
#include "firmware/image_name.h"

namespace lumora {

// What image names are matched against: the version and type texts of both
// modules. The dialog keeps them across actions; an unknown identity leaves
// them as they were (empty before the first read).
struct ModuleTexts {
    std::string version;
    std::string type;
};
struct KeyboardTexts {
    ModuleTexts bluetooth;
    ModuleTexts mainboard;

    // Empty texts for a keyboard that reports no identity.
    static KeyboardTexts From(const ModuleIdentities& identities);
    const ModuleTexts& Of(ImageModule module) const;
};

enum class ImageDecision {
    Newer,            // the image to transfer
    NewerNextRun,     // newer, but this run already transfers another image
    LatestVersion,    // not newer than the module
    OtherModuleType,  // made for another module type
    NameTooShort,
    NotAnImageName,  // the prefix is not exactly segment1 or segment2
    Large,           // newer, but larger than kLargeImageBytes and large images are not taken
    TooLong,         // newer, but longer than a transfer can announce
};

struct ImageVerdict {
    std::string name;
    ImageDecision decision = ImageDecision::NotAnImageName;
    // The catalogue message that the decision shows (381, 382, 383 or 384),
    // 0 for none.
    int message = 0;
};

struct ImageSearch {
    std::vector<ImageVerdict> verdicts;  // one per name, in listing order
    // The verdict of the image to transfer; at most one per run, so that the
    // other module waits for the next run.
    std::optional<std::size_t> chosen;
};

// How the search weighs the length of a newer image.
struct ImageSizes {
    // A name's length in bytes; empty, or nothing for a name, leaves the name's
    // length unjudged.
    std::function<std::optional<std::uint64_t>(const std::string& name)> of;
    // Whether a large image may be chosen; one too long to announce never is.
    bool takeLarge = false;
};

// The lengths of the images in folder, as their folder entries state them.
ImageSizes SizesIn(const std::filesystem::path& folder, bool takeLarge);

// The automatic update's decision for each name of a folder listing, in
// listing order: a name needs 29 characters and the exact prefix, its type
// part must equal the module's type text, and it is transferred when its
// version is greater than the module's and its length is one that sizes takes.
ImageSearch SearchImages(std::span<const std::string> listing, const KeyboardTexts& keyboard,
                         const ImageSizes& sizes = {});

// "newer", "latest version", "other module type", "skipped: name too short"...
const char* DecisionText(ImageDecision decision);

// The names in folder that begin with "segment" and end in ".bin", in any
// letter case, sorted by name so that a run's choice does not depend on the
// file system's order. Empty when the folder cannot be listed.
std::vector<std::string> ListImageFiles(const std::filesystem::path& folder);

}  // namespace lumora
