#include "resources/control_captions.h"

#include "resources/ids/assignment_page_ids.h"
#include "resources/ids/assignment_window_ids.h"
#include "resources/ids/firmware_dialog_ids.h"
#include "resources/ids/main_panel_ids.h"
#include "resources/ids/message_ids.h"
#include "resources/ids/sleep_time_ids.h"

namespace lumora {
namespace {

using namespace firmware_dialog_ids;

constexpr ControlCaption kFirmwareCaptions[] = {
    {kFirmwareGroup, kMessageFirmwareGroup}, {kUploadFileGroup, kMessageUploadFileGroup},
    {kAutoGroup, kMessageAutoGroup},         {kLayoutGroup, kMessageLayoutGroup},
    {kRenameGroup, kMessageRenameGroup},     {kFileButton, kMessageFileButton},
    {kUpdateButton, kMessageUpdateButton},   {kAutoUpdateButton, kMessageUpdateButton},
    {kConfigButton, kMessageConfigButton},   {kLayoutOkButton, kMessageFirmwareOkButton},
    {kVersionButton, kMessageVersionButton}, {kRenameOkButton, kMessageFirmwareOkButton},
    {kUnplugWarning, kMessageDoNotUnplug}};

constexpr ControlCaption kFirmwareNames[] = {
    {kUpdateButton, kMessageUpdateFromFileName}, {kAutoUpdateButton, kMessageAutomaticUpdateName},
    {kLayoutList, kMessageLayoutListName},       {kLayoutOkButton, kMessageSendLayoutName},
    {kNameEdit, kMessageKeyboardNameEditName},   {kRenameOkButton, kMessageRenameKeyboardName},
    {kProgressBar, kMessageProgressBarName}};

constexpr ControlCaption kMainPanelNames[] = {
    {main_panel_ids::kGauge, kMessageTouchCountName},
    {main_panel_ids::kLimitSlider, kMessageLockLimitName}};

constexpr ControlCaption kSleepTimeCaptions[] = {
    {sleep_time_ids::kSetButton, kMessageSetSleepTimeButton},
    {sleep_time_ids::kReadButton, kMessageReadSleepTimeButton}};

constexpr ControlCaption kSleepTimeNames[] = {
    {sleep_time_ids::kChoiceList, kMessageSleepTimeListName}};

// The tab control holds the pages; its tab bar is named by the page it shows.
constexpr ControlCaption kAssignmentWindowNames[] = {
    {assignment_window_ids::kTabControl, kMessageAssignmentPagesName}};

// CANCEL on every page clears the selected key, whatever its kind.
constexpr ControlCaption kMediaPageNames[] = {
    {assignment_page_ids::kMediaList, kMessageMediaListName},
    {assignment_page_ids::kCancelButton, kMessageClearKeyName}};
constexpr ControlCaption kShortcutPageNames[] = {
    {assignment_page_ids::kGrid, kMessageShortcutGridName},
    {assignment_page_ids::kCancelButton, kMessageClearKeyName}};
constexpr ControlCaption kCustomTextPageNames[] = {
    {assignment_page_ids::kGrid, kMessageCustomTextGridName},
    {assignment_page_ids::kCancelButton, kMessageClearKeyName}};

}  // namespace

std::span<const ControlCaption> AccessibleNames(int templateId) {
    switch (templateId) {
        case kTemplate:
            return kFirmwareNames;
        case main_panel_ids::kTemplate:
            return kMainPanelNames;
        case sleep_time_ids::kTemplate:
            return kSleepTimeNames;
        case assignment_window_ids::kTemplate:
            return kAssignmentWindowNames;
        case assignment_page_ids::kMediaTemplate:
            return kMediaPageNames;
        case assignment_page_ids::kShortcutTemplate:
            return kShortcutPageNames;
        case assignment_page_ids::kCustomTextTemplate:
            return kCustomTextPageNames;
        default:
            return {};
    }
}

std::span<const ControlCaption> ControlCaptions(int templateId) {
    switch (templateId) {
        case kTemplate:
            return kFirmwareCaptions;
        case sleep_time_ids::kTemplate:
            return kSleepTimeCaptions;
        default:
            return {};
    }
}

}  // namespace lumora
