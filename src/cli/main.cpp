#include <unistd.h>

#include <iostream>

#include "cli/lumoractl.h"

int main(int argc, char** argv) {
    return lumora::RunLumoraCtl({argv + 1, argv + argc}, std::cout, std::cerr,
                                isatty(STDOUT_FILENO) == 1);
}
