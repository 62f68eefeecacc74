// A program folder this user may not write to sends the program's files to
// the user's own folder, which is then made, also under an accented name.
#include <gtest/gtest.h>

#include "platform/program_folder_choice.h"
#include "temp_folder.h"

namespace lumora {
namespace {

TEST(UserFolder, AnUnwritableProgramFolderLeadsToTheUsersOwnFolder) {
    TempFolder folder;
    const std::filesystem::path programs = folder.path() / "Programs";
    ASSERT_TRUE(std::filesystem::create_directory(programs));
    ExecutableFolderFacts facts = LookAtExecutableFolder(programs);
    EXPECT_TRUE(facts.writable);
    facts.writable = false;  // as for an installation's folder owned by another user

    const std::filesystem::path home = folder.path() / u8"Bénédicte" / "AppData";
    const ProgramFolderChoice choice = ChooseProgramFolder(facts, home);
    EXPECT_EQ(choice.reason, FolderReason::NotWritable);
    EXPECT_EQ(choice.folder, home / kUserFolderName);
    ASSERT_TRUE(MakeUserFolder(choice.folder));
    EXPECT_TRUE(FolderIsWritable(choice.folder));
}

TEST(UserFolder, AMissingFolderIsNotWritable) {
    TempFolder folder;
    EXPECT_FALSE(FolderIsWritable(folder.path() / "missing"));
}

}  // namespace
}  // namespace lumora
