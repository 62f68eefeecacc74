#include "platform/thread_stacks.h"

#include <pthread.h>

namespace lumora {

bool UseCompactThreadStacks() {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        return false;
    }
    const bool set = pthread_attr_setstacksize(&attributes, kCompactThreadStack) == 0 &&
                     pthread_setattr_default_np(&attributes) == 0;
    pthread_attr_destroy(&attributes);
    return set;
}

}  // namespace lumora
