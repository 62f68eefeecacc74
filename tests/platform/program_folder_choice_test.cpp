// Where the program keeps its files: portable beside the executable, or the
// user's own folder.
#include "platform/program_folder_choice.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/xdg_folders.h"
#include "temp_folder.h"

namespace lumora {
namespace {

const std::filesystem::path kBin = "/opt/lumora/bin";
const std::filesystem::path kConfig = "/home/nurse/.config";

TEST(ProgramFolderChoice, FollowsTheExecutablesFolder) {
    struct Row {
        const char* name;
        ExecutableFolderFacts facts;
        std::filesystem::path home;
        std::filesystem::path folder;
        FolderReason reason;
    };
    using R = FolderReason;
    const Row rows[] = {
        {"writable", {kBin, false, false, true}, kConfig, kBin, R::Writable},
        {"read-only with app.ini", {kBin, false, true, false}, kConfig, kBin, R::HoldsAppIni},
        {"read-only", {kBin, false, false, false}, kConfig, kConfig / "lumora", R::NotWritable},
        {"installed, writable by root",
         {kBin, true, true, true},
         kConfig,
         kConfig / "lumora",
         R::Installed},
        {"read-only without a home", {kBin, false, false, false}, {}, {}, R::Unknown},
        {"executable unknown", {{}, false, false, false}, kConfig, {}, R::Unknown},
    };
    for (const Row& row : rows) {
        const ProgramFolderChoice choice = ChooseProgramFolder(row.facts, row.home);
        EXPECT_EQ(choice.folder, row.folder) << row.name;
        EXPECT_EQ(choice.reason, row.reason) << row.name;
    }
}

TEST(ProgramFolderChoice, SeesAppIniAndTheInstallation) {
    TempFolder prefix;
    const std::filesystem::path bin = prefix.path() / "bin";
    std::filesystem::create_directories(bin);
    EXPECT_FALSE(LookAtExecutableFolder(bin).holdsAppIni);
    EXPECT_FALSE(LookAtExecutableFolder(bin).installed);
    std::ofstream(bin / "app.ini") << "[Language]\n";
    std::filesystem::create_directories(prefix.path() / "share/applications");
    std::ofstream(prefix.path() / "share/applications/org.lumora.Configurator.desktop");
    EXPECT_TRUE(LookAtExecutableFolder(bin).holdsAppIni);
    EXPECT_TRUE(LookAtExecutableFolder(bin).installed);
    EXPECT_TRUE(LookAtExecutableFolder(bin).writable);
}

TEST(ProgramFolderChoice, UserFolderIsMadeClosedToOthers) {
    TempFolder home;
    const std::filesystem::path folder = home.path() / "config/lumora";
    ASSERT_TRUE(MakeUserFolder(folder));
    for (const std::filesystem::path& made : {folder.parent_path(), folder}) {
        struct stat status {};
        ASSERT_EQ(::stat(made.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u) << made;
    }
    EXPECT_TRUE(MakeUserFolder(folder));
    std::ofstream(home.path() / "file");
    EXPECT_FALSE(MakeUserFolder(home.path() / "file/lumora"));
}

// Sets an environment variable for one test and restores it afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        value == nullptr ? ::unsetenv(name) : ::setenv(name, value, 1);
    }
    ~ScopedVariable() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(XdgFolders, FollowTheBaseDirectoryRules) {
    struct Row {
        const char* configHome;
        const char* home;
        const char* configDirs;
        std::filesystem::path user;
        std::vector<std::filesystem::path> system;
    };
    const Row rows[] = {
        {"/x/config", "/home/a", "/x/xdg:/y/xdg", "/x/config", {"/x/xdg", "/y/xdg"}},
        {nullptr, "/home/a", nullptr, "/home/a/.config", {"/etc/xdg"}},
        {"relative", "/home/a", "relative::/y/xdg", "/home/a/.config", {"/y/xdg"}},
        {"", "", "", {}, {"/etc/xdg"}},
    };
    for (const Row& row : rows) {
        ScopedVariable configHome("XDG_CONFIG_HOME", row.configHome);
        ScopedVariable home("HOME", row.home);
        ScopedVariable configDirs("XDG_CONFIG_DIRS", row.configDirs);
        EXPECT_EQ(UserConfigHome(), row.user) << row.home;
        EXPECT_EQ(SystemConfigFolders(), row.system) << row.home;
    }
}

}  // namespace
}  // namespace lumora
