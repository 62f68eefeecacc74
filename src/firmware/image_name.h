#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumora {

// An image file's name tells everything the program knows about the image:
//   positions 0-7    "segment1" (Bluetooth module) or "segment2" (mainboard), exact case
//   position  8      a separator, not examined
//   positions 9-24   the module's identity text: high version (8 digits),
//                    type (6 digits), low version (2 digits)
//   from 25          the rest, ".bin" for the automatic update
enum class ImageModule { Bluetooth, Mainboard };

// prefix, separator, 16-digit identity text and ".bin"
inline constexpr std::size_t kImageNameLength = 29;

// The module whose prefix the name (without folder) begins with; only the
// first 8 characters are examined.
std::optional<ImageModule> ModuleOfName(std::string_view name);

// The transfer code of the module's images: 0x12 or 0x13.
std::uint8_t TransferCodeOf(ImageModule module);

// "Bluetooth module" or "mainboard", for sentences.
const char* ModuleName(ImageModule module);

// The 6-character type part of the name; empty when the name is too short.
std::string_view TypeOfName(std::string_view name);

// The 10-character version of the name: positions 9-16 then 23-24; empty
// when the name is too short.
std::string VersionOfName(std::string_view name);

// The identity text of the name when positions 9-24 are hexadecimal digits
// (in either case); nothing otherwise.
std::optional<std::string_view> IdentityOfName(std::string_view name);

// A version text as a number, as the C library reads a decimal: leading
// white space and a sign are taken, digits are read up to the first other
// character (so "2d0e..." is 2 and "d0e..." is 0), and a value beyond the
// range of a 32-bit int is clamped to it. Compared as unsigned numbers.
std::uint32_t VersionNumber(std::string_view text);

}  // namespace lumora
