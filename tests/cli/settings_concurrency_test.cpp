// Runs of lumoractl that change the program folder's settings at the same
// time, and a profile's change of app.ini as one replacement of the file.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editors/core/custom_text_table.h"
#include "editors/core/shortcut_hex.h"
#include "editors/core/shortcut_settings.h"
#include "editors/core/shortcut_table.h"
#include "own_program_folder.h"

namespace lumora {
namespace {

constexpr int kRuns = 4;
constexpr int kRows = 40;

using SettingsConcurrency = test::OwnProgramFolder;

// Row r gets Ctrl with the letter r % 26, Shift too from row 26 on.
std::string CombinationOfRow(int row) {
    return std::string(row >= 26 ? "Ctrl+Shift+" : "Ctrl+") + static_cast<char>('A' + row % 26);
}

std::string TextOfRow(int row) {
    return "row " + std::to_string(row);
}

// One run of each table command for every row, the rows dealt out to kRuns
// processes at once; each sets its own rows only.
TEST_F(SettingsConcurrency, RunsAtTheSameTimeLoseNoRow) {
    std::vector<pid_t> children;
    for (int run = 0; run < kRuns; ++run) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool set = true;
            for (int row = run; row < kRows; row += kRuns) {
                set = set &&
                      Run({"shortcut", "set", std::to_string(row), CombinationOfRow(row)}) == 0 &&
                      Run({"text", "set", std::to_string(row), TextOfRow(row)}) == 0;
            }
            ::_exit(set ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    LoadShortcutRows();
    LoadCustomTexts();
    for (int row = 0; row < kRows; ++row) {
        EXPECT_EQ(g_shortcutRows[row].text, CombinationOfRow(row)) << row;
        EXPECT_FALSE(HexSequenceText(ShortcutSequence(g_shortcutRows[row])).empty()) << row;
        EXPECT_EQ(g_customTexts[row], TextOfRow(row)) << row;
    }
}

// The names of the files moved into place in the folder since the watch began.
std::vector<std::string> MovedInto(int watch) {
    std::vector<std::string> names;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            names.emplace_back(event->len > 0 ? event->name : "");
            at += sizeof(inotify_event) + event->len;
        }
    }
    return names;
}

// Shortcut rows, text rows and the layout go into app.ini in one rewrite, so
// that a stop part way never leaves a row text without its bytes.
TEST_F(SettingsConcurrency, ProfileApplyReplacesAppIniOnce) {
    ASSERT_EQ(Run({"shortcut", "set", "7", "Ctrl+Alt+T"}), 0);
    ASSERT_EQ(Run({"text", "set", "2", "Hi!"}), 0);
    const std::string profile = (m_folder.path() / "p.json").string();
    ASSERT_EQ(Run({"profile", "export", profile}), 0) << m_err.str();
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, m_folder.path().c_str(), IN_MOVED_TO), 0);
    ASSERT_EQ(Run({"--simulate", "profile", "apply", profile}), 0) << m_err.str();
    const std::vector<std::string> moved = MovedInto(watch);
    ::close(watch);
    EXPECT_EQ(std::ranges::count(moved, "app.ini"), 1);
    EXPECT_EQ(std::ranges::count(moved, "bt_info.bin"), 1);
}

}  // namespace
}  // namespace lumora
