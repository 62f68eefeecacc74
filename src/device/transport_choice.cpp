#include "device/transport_choice.h"

#include "device/emulator_address.h"
#include "device/hid_system_transport.h"
#include "device/socket_transport.h"

namespace lumora {

DeviceArgument ParseDeviceArgument(std::string_view device) {
    if (device.starts_with(kSocketPrefix)) {
        return {true, std::string(device.substr(kSocketPrefix.size()))};
    }
    if (device.starts_with(kTcpPrefix)) {
        return {true, std::string(device)};
    }
    return {false, std::string(device)};
}

TransportChoice ChooseTransport(std::string_view device) {
    DeviceArgument argument = ParseDeviceArgument(device);
    if (argument.socket) {
        return {MakeSocketTransport(std::move(argument.path)), ""};
    }
    return {MakeSystemHidTransport(), std::move(argument.path)};
}

}  // namespace lumora
