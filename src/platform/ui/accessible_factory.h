#pragma once

#include <QAccessible>

namespace lumora {

// Installs factory among Qt's accessibility factories the first time it is
// given; later calls with the same factory do nothing. UI thread only.
void InstallAccessibleFactory(QAccessible::InterfaceFactory factory);

// Drops the interface a screen reader was given for object before a factory
// of ours could make an Interface for it, so that the next question gets ours.
template <class Interface>
void DropForeignInterface(QObject& object) {
    QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(&object);
    if (existing != nullptr && dynamic_cast<Interface*>(existing) == nullptr) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
    }
}

}  // namespace lumora
