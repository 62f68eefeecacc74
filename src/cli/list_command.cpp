#include "cli/list_command.h"

#include <set>

#include "device/keyboard_identity.h"

namespace lumora {

int RunList(HidTransport& transport, const std::string& pathFilter, std::ostream& out,
            std::ostream& err) {
    std::set<std::string> seen;  // an interface with several usages is listed once per usage
    bool usable = false;
    bool any = false;
    for (const HidInterfaceInfo& info : transport.Enumerate()) {
        if (!IsKeyboard(info) || (!pathFilter.empty() && !SamePath(info.path, pathFilter)) ||
            !seen.insert(info.path).second) {
            continue;
        }
        any = true;
        if (info.accessible) {
            out << info.path << '\n';
            usable = true;
        } else {
            err << NoAccessMessage(info.path) << '\n';
        }
    }
    if (!any) {
        err << "No Lumora keyboard is attached.\n";
    }
    return usable ? 0 : 1;
}

}  // namespace lumora
