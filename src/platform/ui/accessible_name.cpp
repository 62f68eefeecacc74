#include "platform/ui/accessible_name.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>

namespace lumora {
namespace {

// A combo box as screen readers see it: named by its accessible name, when it has
// one, its value the choice it shows, its one child the list it drops down. The
// platform's own takes the choice for the name on this system whatever the name.
class ComboBoxAccessible final : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox), m_box(*box) {}

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name && !m_box.accessibleName().isEmpty()) {
            return m_box.accessibleName();
        }
        if (type == QAccessible::Name || type == QAccessible::Value) {
            return m_box.currentText();
        }
        return QAccessibleWidget::text(type);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = m_box.view()->isVisible();
        state.collapsed = !state.expanded;
        return state;
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(m_box.view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() == m_box.view() ? 0 : -1;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            m_box.showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    QComboBox& m_box;
};

QAccessibleInterface* ComboBoxFactory(const QString&, QObject* object) {
    auto* box = qobject_cast<QComboBox*>(object);
    return box != nullptr ? new ComboBoxAccessible(box) : nullptr;
}

void NameComboBox(QComboBox& box, const QString& name) {
    static const bool installed = [] {
        QAccessible::installFactory(ComboBoxFactory);
        return true;
    }();
    (void)installed;
    // An interface that a screen reader asked for before the factory was there
    // goes, so that the next question gets the named one.
    QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(&box);
    if (existing != nullptr && dynamic_cast<ComboBoxAccessible*>(existing) == nullptr) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
    }
    box.view()->setAccessibleName(name);
}

}  // namespace

void SetAccessibleName(QWidget& control, const QString& name) {
    control.setAccessibleName(name);
    if (auto* box = qobject_cast<QComboBox*>(&control)) {
        NameComboBox(*box, name);
    }
}

}  // namespace lumora
