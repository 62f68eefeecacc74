// lumoractl on several keyboards at once: one enumeration per command (count,
// list --details and metrics), and
// results in the listed order whichever keyboard finishes first.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>

#include "cli/list_command.h"
#include "cli/metrics_command.h"
#include "cli/targets_run.h"
#include "device/wire_trace.h"
#include "own_program_folder.h"
#include "sim_fleet.h"

namespace lumora {
namespace {

using EachTarget = test::OwnProgramFolder;

// What the keyboards' transports were asked, over all links of a command.
struct Asked {
    // Atomic because the links of one command may count from several threads at once.
    std::atomic<int> enumerations{0};
    std::atomic<int> opens{0};
};

// Wraps the fleet's transport and counts each Enumerate and Open into the shared Asked before
// forwarding the call unchanged.
class CountingTransport : public HidTransport {
public:
    CountingTransport(std::unique_ptr<HidTransport> inner, Asked& asked)
        : m_inner(std::move(inner)), m_asked(asked) {}
    std::vector<HidInterfaceInfo> Enumerate() override {
        ++m_asked.enumerations;
        return m_inner->Enumerate();
    }
    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        ++m_asked.opens;
        return m_inner->Open(path);
    }
    bool SharedAcrossProcesses() const override { return false; }

private:
    std::unique_ptr<HidTransport> m_inner;
    Asked& m_asked;
};

// Both factories are replaced with ones that wrap what the original would build. The original is
// captured by value first, so the wrapper does not call itself. asked is held by reference and
// must outlive every transport the source makes.
KeyboardSource Counted(const test::SimFleet& fleet, Asked& asked) {
    KeyboardSource source = fleet.Source();
    source.makeTransport = [inner = source.makeTransport, &asked] {
        return std::make_unique<CountingTransport>(inner(), asked);
    };
    source.makeTransportFor = [inner = source.makeTransportFor, &asked](const std::string& path) {
        return std::make_unique<CountingTransport>(inner(path), asked);
    };
    return source;
}

// Whatever the fleet size, each command must enumerate exactly once and open each keyboard exactly
// once; for example, 12 keyboards give 1 enumeration and 12 opens.
TEST_F(EachTarget, KeyboardsAreFoundOnceWhateverTheirNumber) {
    for (const std::size_t keyboards : {1, 4, 12}) {
        SCOPED_TRACE(keyboards);
        const test::SimFleet fleet{std::vector<SimOptions>(keyboards)};
        CtlArguments all;
        all.all = true;
        Asked count;
        m_out.str("");
        EXPECT_EQ(RunOnTargets(Counted(fleet, count), all, {}, m_out, m_err), 0) << m_err.str();
        EXPECT_EQ(count.enumerations, 1);
        EXPECT_EQ(count.opens, static_cast<int>(keyboards));

        Asked list;
        EXPECT_EQ(RunList(Counted(fleet, list), {.details = true}, m_out, m_err), 0) << m_err.str();
        EXPECT_EQ(list.enumerations, 1);
        EXPECT_EQ(list.opens, static_cast<int>(keyboards));

        Asked metrics;
        const CancelToken stop;
        EXPECT_EQ(RunMetrics(Counted(fleet, metrics), all, {}, stop, m_out, m_err), 0)
            << m_err.str();
        EXPECT_EQ(metrics.enumerations, 1);
        EXPECT_EQ(metrics.opens, static_cast<int>(keyboards));
    }
}

// Keyboard i is written to only once keyboard i + 1 is done with (its link
// has let its connection go), so the keyboards finish last to first.
class LastFirstTransport : public HidTransport {
public:
    // letGo[i] is fulfilled when keyboard i's connection is destroyed; released[i] is its shared
    // future, so another link's thread can wait on it.
    struct Gates {
        explicit Gates(std::size_t keyboards) : letGo(keyboards) {
            for (std::promise<void>& one : letGo) {
                released.push_back(one.get_future().share());
            }
        }
        std::vector<std::promise<void>> letGo;
        std::vector<std::shared_future<void>> released;
    };

    LastFirstTransport(std::unique_ptr<HidTransport> inner, Gates& gates)
        : m_inner(std::move(inner)), m_gates(gates) {}
    std::vector<HidInterfaceInfo> Enumerate() override { return m_inner->Enumerate(); }
    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        // The keyboard's index is the number after the colon of its path; for example, "sim:2"
        // gives 2.
        const std::size_t index = std::stoul(path.substr(path.find(':') + 1));
        return std::make_unique<Gated>(m_inner->Open(path), m_gates, index);
    }
    bool SharedAcrossProcesses() const override { return false; }

private:
    class Gated : public HidConnection {
    public:
        Gated(std::unique_ptr<HidConnection> inner, Gates& gates, std::size_t index)
            : m_inner(std::move(inner)), m_gates(gates), m_index(index) {}
        // Destroying the connection is what lets keyboard i - 1 start writing.
        ~Gated() override { m_gates.letGo[m_index].set_value(); }
        // Every write of keyboard i waits until keyboard i + 1 has let go, and the last keyboard
        // has none after it, so it goes at once. With four keyboards, 3 runs and releases 2, which
        // then releases 1, and then 0. The links must therefore run at the same time, or keyboard
        // 0 would wait forever.
        IoResult Write(const Report& report) override {
            if (m_index + 1 < m_gates.released.size()) {
                m_gates.released[m_index + 1].wait();
            }
            return m_inner->Write(report);
        }
        IoResult Read(Report& report, std::chrono::milliseconds timeout) override {
            return m_inner->Read(report, timeout);
        }
        void Interrupt() override { m_inner->Interrupt(); }

    private:
        std::unique_ptr<HidConnection> m_inner;
        Gates& m_gates;
        const std::size_t m_index;
    };

    std::unique_ptr<HidTransport> m_inner;
    Gates& m_gates;
};

TEST_F(EachTarget, ResultsAndTraceKeepTheListedOrderWhenKeyboardsFinishLastToFirst) {
    constexpr std::size_t kKeyboards = 4;
    const test::SimFleet fleet{std::vector<SimOptions>(kKeyboards)};
    LastFirstTransport::Gates gates(kKeyboards);
    KeyboardSource source = fleet.Source();
    // Every link gets its own gated transport over a fresh one from the fleet, all sharing the
    // same gates; the path is ignored because Open reads the index itself.
    source.makeTransportFor = [&](const std::string&) {
        return std::make_unique<LastFirstTransport>(source.makeTransport(), gates);
    };
    const std::filesystem::path traceFile = m_folder.path() / "trace.txt";
    WireTrace trace;
    ASSERT_TRUE(trace.Open(traceFile.string()));
    // Every link writes into this one trace.
    source.trace = &trace;
    CtlArguments all;
    all.all = true;

    EXPECT_EQ(RunOnTargets(source, all, {}, m_out, m_err), 0) << m_err.str();
    // Rows come in listed order although sim:3 finished first.
    EXPECT_EQ(m_out.str(),
              "sim:0 SIM0001: ok (Touch count: 0)\n"
              "sim:1 SIM0002: ok (Touch count: 0)\n"
              "sim:2 SIM0003: ok (Touch count: 0)\n"
              "sim:3 SIM0004: ok (Touch count: 0)\n");
    // Each keyboard's lines stand together under its note, in the listed order.
    std::ifstream written(traceFile);
    std::vector<std::string> notes;
    std::vector<int> lines;
    for (std::string line; std::getline(written, line);) {
        // "# keyboard " is 11 characters, so the rest of the line is the target name. Later lines
        // are counted under the latest note, and lines before any note are ignored.
        if (line.starts_with("# keyboard ")) {
            notes.push_back(line.substr(11));
            lines.push_back(0);
        } else if (!lines.empty()) {
            ++lines.back();
        }
    }
    EXPECT_EQ(notes, (std::vector<std::string>{"sim:0", "sim:1", "sim:2", "sim:3"}));
    ASSERT_EQ(lines.size(), kKeyboards);
    EXPECT_GT(lines[0], 0);
    // The first count must be nonzero and all four must equal it, so each block holds as many
    // lines as the first.
    EXPECT_EQ(std::ranges::count(lines, lines[0]), static_cast<long>(kKeyboards));
}

}  // namespace
}  // namespace lumora
