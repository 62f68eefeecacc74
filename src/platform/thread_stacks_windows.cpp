#include "platform/thread_stacks.h"

namespace lumora {

// A Windows thread's stack is reserved, not committed: its default size (the
// linker's, 2 MiB with MinGW) costs address space only, and no cache of
// stacks overflows. Nothing is changed, which the caller may ignore.
bool UseCompactThreadStacks() {
    return false;
}

}  // namespace lumora
