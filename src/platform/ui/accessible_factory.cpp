#include "platform/ui/accessible_factory.h"

#include <set>

namespace lumora {

void InstallAccessibleFactory(QAccessible::InterfaceFactory factory) {
    static std::set<QAccessible::InterfaceFactory> installed;
    if (installed.insert(factory).second) {
        QAccessible::installFactory(factory);
    }
}

}  // namespace lumora
