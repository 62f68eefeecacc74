#pragma once

#include <new>

namespace lumora {

// Calls cleanup(argument) when the calling thread ends.
void AtThreadExit(void (*cleanup)(void*), void* argument);

// The calling thread's own T, made on first use and destroyed when the thread
// ends. Unlike a thread_local T, it is safe on MinGW-w64, whose emulated
// thread-local storage may be freed before the destructors of the objects in
// it run: the T lives on the heap, and only a plain pointer is thread-local.
template <typename T>
T& ThisThreadObject() {
    thread_local T* t_object = nullptr;
    if (t_object == nullptr) {
        t_object = new T();
        AtThreadExit([](void* object) { delete static_cast<T*>(object); }, t_object);
    }
    return *t_object;
}

}  // namespace lumora
