#pragma once

#include <cstddef>

namespace lumora {

// The stack every thread started after this call gets, unless it asks for
// another: a keyboard's session and its link's reader need a few dozen KiB.
inline constexpr std::size_t kCompactThreadStack = 256 * 1024;

// Gives the threads a process starts from now on kCompactThreadStack instead
// of the system's default (8 MiB on Linux). A program that runs a thread or
// two per keyboard ends many threads at once; with the default, their stacks
// overflow the C library's cache of stacks, and each thread's end unmaps its
// stack, which costs a page-table flush on every core. Call it at the start
// of main, before any thread runs. False when the system refuses, and in a
// build with ThreadSanitizer, which needs larger stacks. Windows keeps its
// default (false): its stacks are reserved address space, and none is cached.
bool UseCompactThreadStacks();

}  // namespace lumora
