/*
 * Each test gets a fresh temporary folder as lumoractl's program folder, cleared again on
 * destruction, and runs lumoractl with output and errors captured.
 */
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/lumoractl.h"
#include "platform/program_folder.h"
#include "temp_folder.h"

namespace lumora::test {

// lumoractl runs with a fresh program folder of its own.
class OwnProgramFolder : public testing::Test {
protected:
    OwnProgramFolder() { SetProgramFolderOverride(m_folder.path()); }
    ~OwnProgramFolder() override { SetProgramFolderOverride({}); }

    int Run(const std::vector<std::string>& args) {
        // Both streams are emptied first, so each check sees only the latest run.
        m_out.str("");
        m_err.str("");
        return RunLumoraCtl(args, m_out, m_err);
    }

    TempFolder m_folder;
    std::ostringstream m_out;
    std::ostringstream m_err;
};

}  // namespace lumora::test
