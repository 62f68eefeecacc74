#pragma once

#include <span>

#include "platform/ui/dialog_template.h"

namespace lumora {

// The template with this id, or null when there is none.
const DialogTemplate* FindDialogTemplate(int id);

// All dialog templates of the program, by ascending id.
std::span<const DialogTemplate> AllDialogTemplates();

}  // namespace lumora
