#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// The debugger output stream: the device link's failure messages ("Can't find
// device!" and the others). Silent by default; printed to standard error when
// the environment variable LUMORA_DEBUG is set. Thread-safe.
void DebugOutput(std::string_view message);

// Collects every message written while it lives (tests read them back).
class DebugCapture {
public:
    DebugCapture();
    ~DebugCapture();
    DebugCapture(const DebugCapture&) = delete;
    DebugCapture& operator=(const DebugCapture&) = delete;

    std::vector<std::string> messages() const;
    bool contains(std::string_view message) const;
    void clear();
};

}  // namespace lumora
