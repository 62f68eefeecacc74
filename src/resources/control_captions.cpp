#include "resources/control_captions.h"

#include "resources/ids/firmware_dialog_ids.h"
#include "resources/ids/message_ids.h"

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

}  // namespace

std::span<const ControlCaption> ControlCaptions(int templateId) {
    if (templateId == kTemplate) {
        return kFirmwareCaptions;
    }
    return {};
}

}  // namespace lumora
