#include "device/transport_choice.h"

#include "device/hidapi_transport.h"
#include "device/socket_transport.h"

namespace lumora {

TransportChoice ChooseTransport(std::string_view device) {
    if (device.starts_with(kSocketPrefix)) {
        return {MakeSocketTransport(std::string(device.substr(kSocketPrefix.size()))), ""};
    }
    return {MakeHidapiTransport(), std::string(device)};
}

}  // namespace lumora
