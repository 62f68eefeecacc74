#include "device/usb_location.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace lumora {
namespace {

// A sysfs tree with the class entry of each node linked to its place in the
// device tree, as the kernel makes it.
TEST(UsbLocation, IsTheUsbDeviceAboveTheNode) {
    const struct {
        const char* node;
        const char* place;  // below devices/, empty for a node sysfs does not know
        const char* location;
    } cases[] = {
        {"hidraw3", "pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/0003:BCC4:1050.0007/hidraw/hidraw3",
         "1-2"},
        {"hidraw4",
         "pci0000:00/0000:00:14.0/usb3/3-1/3-1.4/3-1.4:1.1/0003:BCC4:1050.0008/hidraw/hidraw4",
         "3-1.4"},
        {"hidraw5", "virtual/misc/uhid/0005:BCC4:1050.0009/hidraw/hidraw5", ""},
        {"hidraw6", "", ""},
    };
    TempFolder sysfs;
    std::filesystem::create_directories(sysfs.path() / "class/hidraw");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        if (*c.place != '\0') {
            const std::filesystem::path place = sysfs.path() / "devices" / c.place;
            std::filesystem::create_directories(place);
            std::filesystem::create_directory_symlink(place,
                                                      sysfs.path() / "class/hidraw" / c.node);
        }
        EXPECT_EQ(UsbLocation(std::string("/dev/") + c.node, sysfs.path()), c.location);
    }
}

}  // namespace
}  // namespace lumora
