#include <unistd.h>

#include <iostream>

#include "cli/lumoractl.h"
#include "platform/thread_stacks.h"

int main(int argc, char** argv) {
    // Each keyboard runs on threads of its own.
    lumora::UseCompactThreadStacks();
    return lumora::RunLumoraCtl({argv + 1, argv + argc}, std::cout, std::cerr,
                                isatty(STDOUT_FILENO) == 1);
}
