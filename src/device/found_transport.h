#pragma once

#include <memory>

#include "device/transport.h"

namespace lumora {

// Reaches one keyboard that an earlier enumeration already found: the first
// search lists that interface without asking inner, so a link handed a found
// keyboard opens it without enumerating again; later searches (a reopen after
// the keyboard restarted) ask inner. Opens go to inner.
std::unique_ptr<HidTransport> MakeFoundTransport(std::unique_ptr<HidTransport> inner,
                                                 HidInterfaceInfo found);

}  // namespace lumora
