#include "cli/each_target.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "device/wire_trace.h"

namespace lumora {

void ForEachTarget(const KeyboardSource& source, std::size_t count, std::size_t jobs,
                   const std::function<void(std::size_t, const KeyboardSource&)>& run,
                   const std::function<void(std::size_t)>& finished) {
    std::vector<std::unique_ptr<WireTrace>> traces(count);
    std::vector<bool> done(count, false);
    std::size_t written = 0;  // keyboards whose lines are out, in listed order
    std::mutex mutex;         // guards done and written, and orders the writing
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            KeyboardSource own = source;
            if (source.trace != nullptr) {
                traces[i] = source.trace->KeepingTrace();
                own.trace = traces[i].get();
            }
            run(i, own);
            std::lock_guard lock(mutex);
            done[i] = true;
            for (; written < count && done[written]; ++written) {
                if (traces[written] != nullptr) {
                    source.trace->WriteKept(*traces[written]);
                }
                finished(written);
            }
        }
    };
    const std::size_t threads = jobs == 0 ? count : std::min(jobs, count);
    std::vector<std::jthread> workers;
    workers.reserve(threads);
    for (std::size_t t = 0; t < threads; ++t) {
        workers.emplace_back(work);
    }
}

}  // namespace lumora
