// Feeds arbitrary bytes to the layout image decoder and to `lumoractl image
// show` (as a layout image and as an assignment record file). Neither may read
// past the image, crash or hang, whatever the bytes.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/image_show.h"
#include "fuzz_folder.h"
#include "keymap/assignment_table.h"
#include "keymap/layout_image.h"
#include "platform/program_folder.h"

namespace {

std::filesystem::path g_file;

// The first byte steers: bit 0 pads the rest to a file's full size, so that
// the fuzzer meets well-formed sizes without growing the input to 4096 bytes;
// bit 1 (for images) lays the rest over a default image, the entry count first
// and then the table, so that the table and its payloads get most of the runs.
std::vector<std::uint8_t> FileBytes(const std::uint8_t* data, std::size_t size,
                                    std::size_t fullSize) {
    std::vector<std::uint8_t> bytes(data + 1, data + size);
    if ((data[0] & 1) != 0 && bytes.size() < fullSize) {
        bytes.resize(fullSize);
    }
    return bytes;
}

std::vector<std::uint8_t> ImageBytes(const std::uint8_t* data, std::size_t size) {
    if ((data[0] & 2) == 0 || size < 2) {
        return FileBytes(data, size, lumora::kImageSize);
    }
    lumora::KeySlots slots;
    lumora::KeyZones zones;
    lumora::LayoutImage image;
    lumora::BuildDefaultImage(slots, zones, image);
    image[lumora::kEntryCountOffset] = data[1];
    std::copy_n(data + 2, std::min(size - 2, image.size() - lumora::kTableOffset),
                image.begin() + lumora::kTableOffset);
    return {image.begin(), image.end()};
}

void Show(const std::vector<std::uint8_t>& bytes, std::vector<std::string> args) {
    std::ofstream(g_file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    args.push_back(g_file.string());
    std::ostringstream out;
    std::ostringstream err;
    const int status = lumora::RunImageShow(args, out, err);
    if (status != 0 && status != 1) {
        std::abort();
    }
}

// Decoding must stay inside the image; whatever it restores must encode again
// into a table that a reader walks to its end.
void DecodeAndEncode(const std::vector<std::uint8_t>& bytes) {
    lumora::LayoutImage image{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
    lumora::KeySlots slots;
    lumora::KeyZones zones;
    lumora::LayoutImage defaultImage;
    lumora::BuildDefaultImage(slots, zones, defaultImage);
    lumora::KeyPayloads payloads{};
    lumora::PayloadLengths lengths{};
    lumora::DecodeAssignments(image, slots, zones, payloads, lengths);

    lumora::KeyAssignments assignments{};
    if (lumora::EncodeAssignments(assignments, payloads, lengths, slots, zones, defaultImage) &&
        !lumora::ReadAssignmentTable(defaultImage).complete()) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::filesystem::path folder = lumora::fuzz::MakeFuzzFolder();
    g_file = folder / "input.bin";
    lumora::SetProgramFolderOverride(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::vector<std::uint8_t> image = ImageBytes(data, size);
    DecodeAndEncode(image);
    Show(image, {});
    Show(FileBytes(data, size, lumora::kAssignmentFileSize), {"--assignments"});
    return 0;
}
