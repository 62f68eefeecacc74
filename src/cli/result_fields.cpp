#include "cli/result_fields.h"

#include <string>
#include <utility>

#include "platform/thread_object.h"

namespace lumora {

namespace {

CommandOutcome& ThisThreadOutcome() {
    return ThisThreadObject<CommandOutcome>();
}

}  // namespace

void RecordField(std::string_view name, nlohmann::json value) {
    ThisThreadOutcome().fields[std::string(name)] = std::move(value);
}

void RecordReason(FailureReason reason) {
    std::optional<FailureReason>& recorded = ThisThreadOutcome().reason;
    if (!recorded) {
        recorded = reason;
    }
}

CommandOutcome TakeOutcome() {
    return std::exchange(ThisThreadOutcome(), CommandOutcome{});
}

}  // namespace lumora
