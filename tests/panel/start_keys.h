#pragma once

#include <QTest>

// The keys a user may press first in a dialog, as rows of a Qt Test table: Return,
// keypad Enter and Space must press nothing, Escape closes.
inline void AddStartKeyRows() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
}

// Presses key where the user's key goes: the widget with the focus in window.
inline void PressInWindow(QWidget& window, int key, int modifiers) {
    QTest::keyClick(window.focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
}
