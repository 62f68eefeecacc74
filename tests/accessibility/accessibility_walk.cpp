#include "accessibility_walk.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>
#include <QTabBar>
#include <QTableView>
#include <QWidget>

#include <vector>

#include "platform/ui/dialog_builder.h"
#include "resources/ids/keyboard_picture_ids.h"
#include "resources/ids/main_panel_ids.h"
#include "resources/ids/shortcut_editor_ids.h"

namespace lumora::test {
namespace {

// The interactive kinds of widget and the roles each may show.
struct Kind {
    const char* className;
    std::vector<QAccessible::Role> roles;
};

const Kind kKinds[] = {
    {"QAbstractButton", {QAccessible::Button, QAccessible::CheckBox, QAccessible::RadioButton}},
    {"QLineEdit", {QAccessible::EditableText}},
    {"QComboBox", {QAccessible::ComboBox}},
    {"QSlider", {QAccessible::Slider}},
    {"QTableView", {QAccessible::Table}},
    {"QAbstractItemView", {QAccessible::List, QAccessible::Table, QAccessible::Tree}},
    {"QTabBar", {QAccessible::PageTabList}},
    {"QProgressBar", {QAccessible::ProgressBar}},
};

// The panel's gauge is drawn as a button but shows a count against a limit.
const Kind kGauge = {"", {QAccessible::ProgressBar}};

const Kind* KindOf(const QObject& object) {
    if (object.property("controlId").toInt() == main_panel_ids::kGauge) {
        return &kGauge;
    }
    for (const Kind& kind : kKinds) {
        if (object.inherits(kind.className)) {
            return &kind;
        }
    }
    return nullptr;
}

QString Describe(const QObject& object) {
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(object.metaObject()->className()),
                                       object.objectName());
}

// Two buttons that show at once under one name cannot be told apart by ear.
void ExpectDistinctButtonNames(QAccessibleInterface& node, QStringList& problems,
                               QStringList& seen) {
    if (node.role() == QAccessible::Button && !node.state().invisible) {
        const QString name = node.text(QAccessible::Name);
        if (seen.contains(name)) {
            problems << QStringLiteral("two buttons named %1").arg(name);
        }
        seen << name;
    }
    for (int i = 0; i < node.childCount(); ++i) {
        if (QAccessibleInterface* child = node.child(i)) {
            ExpectDistinctButtonNames(*child, problems, seen);
        }
    }
}

// The parts of a list, grid or tab bar that a screen reader reads one by one; they are
// no widgets of their own.
bool IsItem(QAccessible::Role role) {
    return role == QAccessible::Cell || role == QAccessible::ListItem ||
           role == QAccessible::TreeItem || role == QAccessible::PageTab;
}

void Walk(QAccessibleInterface& node, QStringList& problems, int depth) {
    // A tree that loops back on itself would never end.
    if (depth > 40) {
        problems << QStringLiteral("the tree is deeper than 40");
        return;
    }
    const QObject* object = node.object();
    const Kind* kind = object != nullptr && object->isWidgetType() ? KindOf(*object) : nullptr;
    if (kind != nullptr) {
        if (node.text(QAccessible::Name).trimmed().isEmpty()) {
            problems << Describe(*object) + QStringLiteral(": no name");
        }
        if (node.role() == QAccessible::ComboBox &&
            node.text(QAccessible::Name) == node.text(QAccessible::Value)) {
            problems << Describe(*object) + QStringLiteral(": named by its value");
        }
        if (std::ranges::find(kind->roles, node.role()) == kind->roles.end()) {
            problems << Describe(*object) +
                            QStringLiteral(": role %1").arg(static_cast<int>(node.role()));
        }
    }
    if (object == nullptr && IsItem(node.role()) &&
        node.text(QAccessible::Name).trimmed().isEmpty()) {
        const QAccessibleInterface* holder = node.parent();
        const QObject* view = holder != nullptr ? holder->object() : nullptr;
        problems << (view != nullptr ? Describe(*view) : QStringLiteral("?")) +
                        QStringLiteral(": an item without a name");
    }
    for (int i = 0; i < node.childCount(); ++i) {
        if (QAccessibleInterface* child = node.child(i)) {
            Walk(*child, problems, depth + 1);
        }
    }
}

}  // namespace

QStringList AccessibilityProblems(QWidget& window) {
    QStringList problems;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
    if (root == nullptr) {
        return {QStringLiteral("no accessible interface")};
    }
    if (root->text(QAccessible::Name).trimmed().isEmpty()) {
        problems << QStringLiteral("the window has no title");
    }
    Walk(*root, problems, 0);
    QStringList buttonNames;
    ExpectDistinctButtonNames(*root, problems, buttonNames);
    return problems;
}

}  // namespace lumora::test
