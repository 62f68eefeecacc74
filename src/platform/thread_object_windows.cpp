#include "platform/thread_object.h"

#include <windows.h>

#include <utility>
#include <vector>

namespace lumora {

namespace {

using ThreadExits = std::vector<std::pair<void (*)(void*), void*>>;

// The system calls a fiber-local slot's callback with the slot's value when
// the thread ends; the list of cleanups lives on the heap, not in the
// compiler's emulated thread-local storage.
void CALLBACK RunThreadExits(void* exits) {
    if (exits == nullptr) {
        return;
    }
    for (const auto& [cleanup, argument] : *static_cast<ThreadExits*>(exits)) {
        cleanup(argument);
    }
    delete static_cast<ThreadExits*>(exits);
}

}  // namespace

void AtThreadExit(void (*cleanup)(void*), void* argument) {
    static const DWORD slot = FlsAlloc(RunThreadExits);
    auto* exits = static_cast<ThreadExits*>(FlsGetValue(slot));
    if (exits == nullptr) {
        exits = new ThreadExits();
        FlsSetValue(slot, exits);
    }
    exits->emplace_back(cleanup, argument);
}

}  // namespace lumora
