#pragma once

#include <QStringList>

class QWidget;

namespace lumora::test {

// What a screen reader would find wrong in window's accessibility tree: each
// interactive object (button, edit, list, combo box, slider, table, tab) without a
// name or with a role other than its kind's, each row, cell or tab without a name, two
// buttons shown under one name, and a
// window without a title. One line
// per problem, naming the object; empty when there is none.
QStringList AccessibilityProblems(QWidget& window);

}  // namespace lumora::test
