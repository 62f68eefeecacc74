#include "resources/control_texts.h"

#include "platform/ui/accessible_name.h"
#include "platform/ui/dialog_builder.h"
#include "resources/catalogue.h"
#include "resources/control_captions.h"

namespace lumora {

void ShowControlTexts(QWidget& dialog, int templateId) {
    for (const ControlCaption& caption : ControlCaptions(templateId)) {
        SetControlText(*FindControl(dialog, caption.control), LoadString(caption.message));
    }
    for (const ControlCaption& name : AccessibleNames(templateId)) {
        SetAccessibleName(*FindControl(dialog, name.control), LoadString(name.message));
    }
}

}  // namespace lumora
