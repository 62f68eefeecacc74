#pragma once

// The Firmware / Layout dialog: its template and controls.
namespace lumora::firmware_dialog_ids {

inline constexpr int kTemplate = 135;

inline constexpr int kStatusLine = 1017;
// Shown only while an image or the layout is being sent.
inline constexpr int kProgressBar = 1057;
inline constexpr int kUnplugWarning = 1058;

inline constexpr int kFirmwareGroup = 1052;
inline constexpr int kUploadFileGroup = 1053;
inline constexpr int kFileButton = 1013;
inline constexpr int kUpdateButton = 1018;
inline constexpr int kAutoGroup = 1054;
inline constexpr int kAutoUpdateButton = 1020;

inline constexpr int kLayoutGroup = 1055;
inline constexpr int kLayoutList = 1028;
inline constexpr int kConfigButton = 1034;
inline constexpr int kLayoutOkButton = 1037;

// Hidden until Config asks for a new keyboard name.
inline constexpr int kRenameGroup = 1056;
inline constexpr int kNameEdit = 1041;
inline constexpr int kRenameOkButton = 1036;

inline constexpr int kVersionButton = 1035;

}  // namespace lumora::firmware_dialog_ids
