#pragma once

#include <string_view>

#include "keymap/key_map_types.h"

namespace lumora {

// The process-wide key-map store: what is assigned to each key, and the layout
// image that describes every key to the keyboard. Zero at program start and
// loaded again each time the Firmware/Layout dialog opens. No locks: the dialog
// keeps its buttons disabled while a worker reads the store.
extern KeyAssignments g_keyAssignments;
extern KeyPayloads g_keyPayloads;
extern PayloadLengths g_payloadLengths;  // a key is uploaded exactly when this is not 0
extern KeySlots g_keySlot;
extern KeyZones g_keyZones;  // the working zones, in slot order
extern LayoutImage g_layoutImage;
extern int g_selectedKeyId;  // button id of the key picked last in the picture, 0 for none
extern int g_previousKeyId;  // the one picked before it

inline constexpr std::string_view kAssignmentFileName = "bt_info.bin";
inline constexpr std::string_view kImageFileName = "layout_config.bin";

// The key index of g_selectedKeyId, or -1 when no key is selected.
int SelectedKeyIndex();

// Removes what is assigned to one key: record, payload and length to zero.
// False for a key index outside 0 to 111.
bool ClearKeyAssignment(int keyIndex);

// The image and working zones of the default layout.
void BuildDefaultImage();

// Codes and left Shift edge of a layout in the working zones, copied into the
// image. An index outside 0 to 11 applies "France".
void ApplyLayout(int layoutIndex);

// Writes the assignment table into the image. False, with the image as it
// was, when it would not fit (the upload must then be refused).
bool EncodeAssignments();

// Restores payloads and lengths from the image's assignment table.
void DecodeAssignments();

// The files in the program folder. Reading replaces only the bytes the file
// holds (a missing or short file leaves the rest as it was); an image whose
// header is then damaged (image_header.h) is not used at all. Writing
// replaces the file atomically under the program folder's lock
// (program_folder_lock.h). False when the file could not be written.
bool SaveAssignments();
void LoadAssignments();
bool SaveImage();
void LoadImage();

}  // namespace lumora
