/*
 * Gives screen readers each tab of a QTabBar as a child of its own. A factory makes a page tab
 * list interface for every tab bar; that interface creates a tab's interface the first time it is
 * asked for, registers it with Qt and keeps its id by index until the bar's interface is
 * destroyed. Each tab interface holds only a guarded pointer to the bar and its index, and reads
 * caption, tooltip, geometry and state from the bar at each query. Its one press action makes that
 * tab current.
 */
#include "platform/ui/tab_bar_accessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QTabBar>

#include "platform/ui/accessible_factory.h"

namespace lumora {
namespace {

// One tab of a tab bar; a tab is no widget of its own.
class TabAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TabAccessible(QTabBar& bar, int index) : m_bar(&bar), m_index(index) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    // Invalid once the bar is destroyed, since the QPointer then turns null, or when the bar holds
    // too few tabs, such as index 3 after the bar shrank to 3 tabs.
    bool isValid() const override { return m_bar != nullptr && m_index < m_bar->count(); }
    // No QObject stands behind a tab, so the link to the parent goes through the bar's own
    // interface.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_bar.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QString text(QAccessible::Text type) const override {
        if (!isValid()) {
            return {};
        }
        switch (type) {
            case QAccessible::Name:
                // A caption's & only marks its access key.
                return QString(m_bar->tabText(m_index)).remove(u'&');
            case QAccessible::Description:
                return m_bar->tabToolTip(m_index);
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect tab = m_bar->tabRect(m_index);
        // Accessibility rectangles are in screen coordinates, so the tab's corner is mapped out of
        // the bar's.
        return QRect(m_bar->mapToGlobal(tab.topLeft()), tab.size());
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const bool current = m_bar->currentIndex() == m_index;
        state.selectable = true;
        state.selected = current;
        state.focusable = m_bar->focusPolicy() != Qt::NoFocus;
        // Only the current tab counts as focused, and only while the bar itself has the focus,
        // since the bar rather than its tabs takes it.
        state.focused = current && m_bar->hasFocus();
        // A tab counts as disabled or invisible when either it or the whole bar is.
        state.disabled = !m_bar->isEnabled() || !m_bar->isTabEnabled(m_index);
        state.invisible = !m_bar->isVisible() || !m_bar->isTabVisible(m_index);
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        // Activates the tab as a click would, through setCurrentIndex, which emits currentChanged
        // when the index differs.
        if (action == pressAction() && isValid()) {
            m_bar->setCurrentIndex(m_index);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QTabBar> m_bar;
    int m_index;
};

// A tab bar as a list of its tabs; its scroll buttons are left out, as they take no
// focus and the tabs can be chosen without them.
class TabBarAccessible final : public QAccessibleWidget {
public:
    explicit TabBarAccessible(QTabBar* bar)
        : QAccessibleWidget(bar, QAccessible::PageTabList), m_bar(*bar) {}
    ~TabBarAccessible() override {
        // The tab interfaces were registered with Qt, which owns them, so they are freed through
        // their ids.
        for (const QAccessible::Id id : std::as_const(m_tabs)) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    // Named, unless named otherwise, by the page it shows.
    QString text(QAccessible::Text type) const override {
        // With tabs "&General" and "Colours" and the first current, an unnamed bar is called
        // "General".
        if (type == QAccessible::Name && m_bar.accessibleName().isEmpty()) {
            return QString(m_bar.tabText(m_bar.currentIndex())).remove(u'&');
        }
        return QAccessibleWidget::text(type);
    }

    int childCount() const override { return m_bar.count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= m_bar.count()) {
            return nullptr;
        }
        // Reusing the registered interface keeps each tab a single accessible object with a stable
        // id across queries.
        if (const auto known = m_tabs.constFind(index); known != m_tabs.cend()) {
            return QAccessible::accessibleInterface(*known);
        }
        auto* tab = new TabAccessible(m_bar, index);
        // Registering hands the interface to Qt; the stored id is what the destructor releases.
        m_tabs.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (auto known = m_tabs.cbegin(); known != m_tabs.cend(); ++known) {
            // Only tabs already asked for are known, so any other interface yields -1.
            if (QAccessible::accessibleInterface(known.value()) == child) {
                return known.key();
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // tabAt gives -1 where no tab lies, which child turns into null.
        return child(m_bar.tabAt(m_bar.mapFromGlobal(QPoint(x, y))));
    }
    QAccessibleInterface* focusChild() const override {
        // On an empty bar the current index is -1, which also yields null.
        return m_bar.hasFocus() ? child(m_bar.currentIndex()) : nullptr;
    }

private:
    QTabBar& m_bar;
    // Mutable because the const method child fills it on demand.
    mutable QHash<int, QAccessible::Id> m_tabs;
};

QAccessibleInterface* TabBarFactory(const QString&, QObject* object) {
    auto* bar = qobject_cast<QTabBar*>(object);
    return bar != nullptr ? new TabBarAccessible(bar) : nullptr;
}

}  // namespace

void UseTabBarAccessibility() {
    InstallAccessibleFactory(TabBarFactory);
}

}  // namespace lumora
