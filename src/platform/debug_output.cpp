#include "platform/debug_output.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace lumora {
namespace {

struct DebugState {
    std::mutex mutex;
    std::vector<std::string> captured;
    int activeCaptures = 0;
};

DebugState& State() {
    static DebugState state;
    return state;
}

bool PrintToStandardError() {
    static const bool enabled = std::getenv("LUMORA_DEBUG") != nullptr;
    return enabled;
}

}  // namespace

void DebugOutput(std::string_view message) {
    DebugState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.activeCaptures > 0) {
        state.captured.emplace_back(message);
    }
    if (PrintToStandardError()) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    }
}

DebugCapture::DebugCapture() {
    DebugState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.activeCaptures++ == 0) {
        state.captured.clear();
    }
}

DebugCapture::~DebugCapture() {
    DebugState& state = State();
    std::lock_guard lock(state.mutex);
    if (--state.activeCaptures == 0) {
        state.captured.clear();
    }
}

std::vector<std::string> DebugCapture::messages() const {
    DebugState& state = State();
    std::lock_guard lock(state.mutex);
    return state.captured;
}

bool DebugCapture::contains(std::string_view message) const {
    const std::vector<std::string> all = messages();
    return std::find(all.begin(), all.end(), message) != all.end();
}

void DebugCapture::clear() {
    DebugState& state = State();
    std::lock_guard lock(state.mutex);
    state.captured.clear();
}

}  // namespace lumora
