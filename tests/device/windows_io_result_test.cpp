#include "device/windows_io_result.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

struct ErrorCase {
    std::uint32_t code;
    bool interrupted;
    IoResult result;
};

// The codes a HID interface's transfers end with on Windows, with and without
// the connection's Interrupt behind them.
const ErrorCase kErrorCases[] = {
    {kWindowsDeviceNotConnected, false, IoResult::Gone},
    {kWindowsOperationAborted, false, IoResult::Gone},
    {kWindowsGenFailure, false, IoResult::Gone},
    {kWindowsAccessDenied, false, IoResult::Failed},
    {87 /* ERROR_INVALID_PARAMETER */, false, IoResult::Failed},
    {kWindowsOperationAborted, true, IoResult::Interrupted},
    {kWindowsDeviceNotConnected, true, IoResult::Interrupted},
};

TEST(WindowsTransferResult, TellsUnpluggedFromRefusedAndInterrupted) {
    for (const ErrorCase& row : kErrorCases) {
        EXPECT_EQ(WindowsTransferResult(row.code, row.interrupted), row.result)
            << row.code << (row.interrupted ? " interrupted" : "");
    }
}

}  // namespace
}  // namespace lumora
