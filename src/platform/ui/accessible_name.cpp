#include "platform/ui/accessible_name.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>

#include "platform/ui/accessible_factory.h"

namespace lumora {
namespace {

// A combo box as screen readers see it: named by its accessible name, when it has
// one, its value and its read-only text the choice it shows, its one child the list
// it drops down. The platform's own takes the choice for the name on this system
// whatever the name, and offers the choice as no text.
class ComboBoxAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ComboBoxAccessible(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox), m_box(*box) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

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

    // The text: the choice, which a reader reads but cannot select or edit.
    QString text(int startOffset, int endOffset) const override {
        return m_box.currentText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(m_box.currentText().size()); }
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = offset;
        *endOffset = offset;
        return {};
    }

private:
    QComboBox& m_box;
};

// Set on a combo box that tells screen readers of each new choice.
constexpr char kAnnouncesChoice[] = "announcesChoice";

QAccessibleInterface* ComboBoxFactory(const QString&, QObject* object) {
    auto* box = qobject_cast<QComboBox*>(object);
    return box != nullptr ? new ComboBoxAccessible(box) : nullptr;
}

void NameComboBox(QComboBox& box, const QString& name) {
    InstallAccessibleFactory(ComboBoxFactory);
    if (!box.property(kAnnouncesChoice).toBool()) {
        box.setProperty(kAnnouncesChoice, true);
        QObject::connect(&box, &QComboBox::currentIndexChanged, &box, [&box] {
            QAccessibleValueChangeEvent event(&box, box.currentText());
            QAccessible::updateAccessibility(&event);
        });
    }
    DropForeignInterface<ComboBoxAccessible>(box);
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
