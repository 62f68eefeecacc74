#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "cli/failure_reason.h"

namespace lumora {

// What a command found, as the fields of its --json result, and why it
// failed. Like the link's failures (link_failure.h) it is kept for the calling
// thread: each keyboard's session runs on a thread of its own, and the
// commands keep printing their sentences as they do without --json.
struct CommandOutcome {
    nlohmann::json fields = nlohmann::json::object();
    std::optional<FailureReason> reason;  // the first recorded: the cause
};

// Sets one field of the calling thread's result.
void RecordField(std::string_view name, nlohmann::json value);

// Records why the calling thread's command failed, unless a reason is
// recorded already (a failure's cause is recorded before its consequences).
void RecordReason(FailureReason reason);

// The calling thread's outcome so far, which begins afresh.
CommandOutcome TakeOutcome();

}  // namespace lumora
