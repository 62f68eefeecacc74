#include "platform/thread_object.h"

#include <utility>
#include <vector>

namespace lumora {

namespace {

// glibc runs thread_local destructors while the thread's storage still lives.
struct ThreadExits {
    std::vector<std::pair<void (*)(void*), void*>> cleanups;
    ~ThreadExits() {
        for (const auto& [cleanup, argument] : cleanups) {
            cleanup(argument);
        }
    }
};

}  // namespace

void AtThreadExit(void (*cleanup)(void*), void* argument) {
    thread_local ThreadExits t_exits;
    t_exits.cleanups.emplace_back(cleanup, argument);
}

}  // namespace lumora
