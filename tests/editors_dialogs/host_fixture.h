#pragma once

// The assignment window as the keyboard picture opens it for one key, over an
// empty program folder, driven by control id as a user drives it, with every
// message box it shows recorded.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include "../editors/key_events.h"
#include "editors/core/custom_text_table.h"
#include "editors/core/shortcut_table.h"
#include "editors/dialogs/mul_key_tab.h"
#include "keymap/key_map_store.h"
#include "keymap/layout_names.h"
#include "keymap/picture/mul_key_layout.h"
#include "platform/program_folder.h"
#include "platform/settings_file.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/message_box.h"

namespace lumora::test {

constexpr int kKeyA = 1467;  // key index 42
constexpr int kKeyIndexA = kKeyA - kFirstKeyButtonId;
constexpr int kOk = 1103;
constexpr int kCancel = 1104;
constexpr int kModify = 1107;
constexpr int kTabControl = 1106;

// The store, the tables and the selection as at program start, and a program
// folder of the test's own.
class CleanState {
public:
    CleanState() {
        SetProgramFolderOverride(m_folder.path().toStdString());
        SetMessageBoxHook([this](const QString& text, const QString&) { boxes << text; });
        Reset();
    }
    ~CleanState() {
        SetMessageBoxHook({});
        SetProgramFolderOverride({});
        Reset();
    }

    static std::string Setting(std::string_view section, std::string_view key) {
        return SettingsFile::App().GetString(section, key, "(missing)");
    }

    QStringList boxes;

private:
    static void Reset() {
        g_keyAssignments = {};
        g_keyPayloads = {};
        g_payloadLengths = {};
        g_selectedKeyId = 0;
        g_previousKeyId = 0;
        g_shortcutRows = StartShortcutRows();
        g_customTexts = {};
    }

    QTemporaryDir m_folder;
};

// Puts an assignment on key A as an earlier run of the window left it.
inline void GiveKeyA(const KeyAssignment& assignment, std::uint8_t payloadByte) {
    g_keyAssignments[kKeyIndexA] = assignment;
    g_keyPayloads[kKeyIndexA][0] = payloadByte;
    g_payloadLengths[kKeyIndexA] = 1;
}

// A key event as the window system delivers it, to the control with the focus.
inline void SendKey(QWidget& window, QEvent::Type type, int evdevCode, int qtKey = Qt::Key_unknown,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent event = KeyEvent(type, evdevCode, qtKey, modifiers, text);
    QWidget* focus = window.focusWidget();
    QCoreApplication::sendEvent(focus != nullptr ? focus : &window, &event);
}

inline void Click(QWidget& control) {
    QTest::mouseClick(&control, Qt::LeftButton);
}

inline void ClickRow(QAbstractItemView& view, int row) {
    const QModelIndex item = view.model()->index(row, 0);
    view.scrollTo(item);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(item).center());
}

// A double click on a row, which opens its text for editing in place.
inline void DoubleClickRow(QAbstractItemView& view, int row) {
    ClickRow(view, row);
    const QModelIndex item = view.model()->index(row, 0);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(item).center());
}

inline void ClickTab(CMulKeyTab& host, int index) {
    QTabBar* tabs = FindControlAs<QTabWidget>(host, kTabControl)->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

// The window opened for key A, which carries what the test gave it.
class HostFixture : public CleanState {
public:
    explicit HostFixture(const char* layout = "USA") {
        g_selectedKeyId = kKeyA;
        m_picture.m_layoutIndex = LayoutIndexOf(layout);
    }

    // Opens the window as the picture does, but without a modal run.
    CMulKeyTab& Open() {
        m_host.emplace(m_picture, QStringLiteral("Current Custom Button:A"));
        m_host->show();
        return *m_host;
    }
    CMulKeyTab& host() { return *m_host; }

    template <class Page>
    Page& page() {
        return *m_host->findChild<Page*>();
    }
    QAbstractButton& Button(QWidget& page, int id) {
        return *FindControlAs<QAbstractButton>(page, id);
    }
    int CurrentTab() { return FindControlAs<QTabWidget>(*m_host, kTabControl)->currentIndex(); }
    void ClickTab(int index) { test::ClickTab(*m_host, index); }
    CMulKeyLayout& picture() { return m_picture; }
    // A page's OK or CANCEL closes the window once its handler has returned.
    bool Closed() {
        QCoreApplication::sendPostedEvents();
        return !m_host->isVisible();
    }

private:
    CMulKeyLayout m_picture;
    std::optional<CMulKeyTab> m_host;
};

}  // namespace lumora::test
