#include "platform/thread_stacks.h"

#include <pthread.h>

// ThreadSanitizer keeps state of its own on every thread's stack and cannot
// start a thread on a stack this small.
#if defined(__SANITIZE_THREAD__)
#define LUMORA_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define LUMORA_THREAD_SANITIZER 1
#endif
#endif

namespace lumora {

bool UseCompactThreadStacks() {
#ifdef LUMORA_THREAD_SANITIZER
    return false;
#else
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        return false;
    }
    const bool set = pthread_attr_setstacksize(&attributes, kCompactThreadStack) == 0 &&
                     pthread_setattr_default_np(&attributes) == 0;
    pthread_attr_destroy(&attributes);
    return set;
#endif
}

}  // namespace lumora
