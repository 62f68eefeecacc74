// The assignment window driven by control id: each page's OK and the shared
// CANCEL, the key's assignment marked on opening, the custom text rows saved
// however the window closes, and key combinations captured into shortcut rows.
#include <linux/input-event-codes.h>

#include <QAccessible>
#include <QLabel>
#include <QListWidget>
#include <QTableView>
#include <QTimer>

#include "editors/dialogs/encoded_length_line.h"
#include "editors/dialogs/grid_rows.h"
#include "editors/dialogs/mul_key_tab_media.h"
#include "editors/dialogs/mul_key_tab_shortcut.h"
#include "editors/dialogs/mul_key_tab_text.h"
#include "editors/dialogs/tab_host_runner.h"
#include "host_fixture.h"
#include "platform/ui/focus_mark.h"

using namespace lumora;
using namespace lumora::test;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes PayloadOfKeyA() {
    const KeyPayload& payload = g_keyPayloads[kKeyIndexA];
    return {payload.begin(), payload.begin() + g_payloadLengths[kKeyIndexA]};
}

QAbstractItemView& ViewOfTab(HostFixture& fixture, int tab) {
    switch (tab) {
        case 0:
            return fixture.page<CMulKeyTab_1>().list();
        case 1:
            return fixture.page<CMulKeyTab_2>().grid();
        default:
            return fixture.page<CMulKeyTab_3>().grid();
    }
}

QWidget& PageOfTab(HostFixture& fixture, int tab) {
    return *ViewOfTab(fixture, tab).parentWidget();
}

QList<int> SelectedRows(const QAbstractItemView& view) {
    QList<int> rows;
    for (const QModelIndex& index : view.selectionModel()->selectedIndexes()) {
        rows << index.row();
    }
    return rows;
}

// Each keypad digit key with Num Lock off, as a moving key without text,
// under each set of modifiers that makes a combination of it.
void AddKeypadRowsWithNumLockOff() {
    struct KeypadKey {
        int evdevCode;
        int qtKey;
        const char* qtName;
        const char* name;
        const char* usage;
    };
    static constexpr KeypadKey kKeys[] = {
        {KEY_KP0, Qt::Key_Insert, "Insert", "NUM0", "62"},
        {KEY_KP1, Qt::Key_End, "End", "NUM1", "59"},
        {KEY_KP2, Qt::Key_Down, "Down", "NUM2", "5a"},
        {KEY_KP3, Qt::Key_PageDown, "PageDown", "NUM3", "5b"},
        {KEY_KP4, Qt::Key_Left, "Left", "NUM4", "5c"},
        {KEY_KP5, Qt::Key_Clear, "Clear", "NUM5", "5d"},
        {KEY_KP6, Qt::Key_Right, "Right", "NUM6", "5e"},
        {KEY_KP7, Qt::Key_Home, "Home", "NUM7", "5f"},
        {KEY_KP8, Qt::Key_Up, "Up", "NUM8", "60"},
        {KEY_KP9, Qt::Key_PageUp, "PageUp", "NUM9", "61"},
    };
    struct Modifiers {
        QList<int> held;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        const char* usages;
    };
    const Modifiers kModifiers[] = {
        {{KEY_LEFTCTRL}, Qt::ControlModifier, "Ctrl+", "e0"},
        {{KEY_RIGHTSHIFT}, Qt::ShiftModifier, "Shift+", "e1"},
        {{KEY_LEFTCTRL, KEY_LEFTALT}, Qt::ControlModifier | Qt::AltModifier, "Ctrl+Alt+", "e0e2"},
        {{KEY_RIGHTCTRL, KEY_LEFTSHIFT},
         Qt::ControlModifier | Qt::ShiftModifier,
         "Ctrl+Shift+",
         "e0e1"},
    };
    for (const Modifiers& modifiers : kModifiers) {
        for (const KeypadKey& key : kKeys) {
            const QString text = QString::fromLatin1(modifiers.text) + key.name;
            const QByteArray name = (text + " as " + key.qtName).toLatin1();
            QTest::newRow(name.constData())
                << modifiers.held << int(modifiers.modifiers | Qt::KeypadModifier) << key.evdevCode
                << key.qtKey << QString() << text
                << QByteArray::fromHex(QByteArray(modifiers.usages) + key.usage + "ff");
        }
    }
}

}  // namespace

Q_DECLARE_METATYPE(KeyAssignment)

class AssignmentWindowTest : public QObject {
    Q_OBJECT

private slots:
    void mediaFunctionGoesToTheKey() {
        HostFixture fixture;
        fixture.Open();
        auto& media = fixture.page<CMulKeyTab_1>();
        ClickRow(media.list(), 7);  // "Mute"
        Click(fixture.Button(media, kOk));
        QCOMPARE(g_keyAssignments[kKeyIndexA], (KeyAssignment{AssignMedia, 7, 0}));
        QCOMPARE(PayloadOfKeyA(), Bytes{0x12});
        QVERIFY(fixture.Closed());
    }

    void openingMarksTheKeysAssignment_data() {
        QTest::addColumn<KeyAssignment>("assignment");
        QTest::addColumn<int>("tab");
        QTest::newRow("media") << KeyAssignment{AssignMedia, 15, 0} << 0;
        QTest::newRow("shortcut") << KeyAssignment{AssignShortcut, 7, 0} << 1;
        QTest::newRow("custom text") << KeyAssignment{AssignCustomText, 44, 0} << 2;
        QTest::newRow("other kind") << KeyAssignment{9, 3, 0} << 0;
    }
    void openingMarksTheKeysAssignment() {
        QFETCH(KeyAssignment, assignment);
        QFETCH(int, tab);
        HostFixture fixture;
        GiveKeyA(assignment, 0xAA);
        fixture.Open();
        QCOMPARE(fixture.CurrentTab(), tab);
        for (int other = 0; other < 3; ++other) {
            QCOMPARE(PageOfTab(fixture, other).isVisible(), other == tab);
        }
        QAbstractItemView& view = ViewOfTab(fixture, tab);
        const int row = static_cast<int>(assignment.row);
        const bool known = assignment.kind <= AssignCustomText;
        QCOMPARE(SelectedRows(view), known ? QList<int>{row} : QList<int>{});
        if (known) {
            const QRect shown = view.visualRect(view.model()->index(row, 0));
            QVERIFY(view.viewport()->rect().contains(shown));
        }
    }

    // Marking a row is not choosing it: OK at once leaves the key as it was.
    void okOnAMarkedRowChangesNothing_data() {
        QTest::addColumn<KeyAssignment>("assignment");
        QTest::newRow("shortcut") << KeyAssignment{AssignShortcut, 7, 0};
        QTest::newRow("custom text") << KeyAssignment{AssignCustomText, 4, 0};
    }
    void okOnAMarkedRowChangesNothing() {
        QFETCH(KeyAssignment, assignment);
        HostFixture fixture;
        GiveKeyA(assignment, 0xAA);
        fixture.Open();
        Click(fixture.Button(PageOfTab(fixture, fixture.CurrentTab()), kOk));
        QVERIFY(fixture.Closed());
        QCOMPARE(g_keyAssignments[kKeyIndexA], assignment);
        QCOMPARE(PayloadOfKeyA(), Bytes{0xAA});
        QVERIFY(fixture.boxes.isEmpty());
    }

    void cancelClearsAnyKind_data() {
        QTest::addColumn<KeyAssignment>("assignment");
        QTest::addColumn<int>("tab");
        QTest::newRow("media on its page") << KeyAssignment{AssignMedia, 7, 0} << 0;
        QTest::newRow("media on the custom text page") << KeyAssignment{AssignMedia, 7, 0} << 2;
        QTest::newRow("shortcut on the media page") << KeyAssignment{AssignShortcut, 1, 0} << 0;
        QTest::newRow("custom text on the shortcut page")
            << KeyAssignment{AssignCustomText, 3, 0} << 1;
    }
    void cancelClearsAnyKind() {
        QFETCH(KeyAssignment, assignment);
        QFETCH(int, tab);
        HostFixture fixture;
        GiveKeyA(assignment, 0x12);
        fixture.Open();
        fixture.ClickTab(tab);
        Click(fixture.Button(PageOfTab(fixture, tab), kCancel));
        QCOMPARE(g_keyAssignments[kKeyIndexA], KeyAssignment{});
        QCOMPARE(g_payloadLengths[kKeyIndexA], 0);
        QCOMPARE(g_keyPayloads[kKeyIndexA], KeyPayload{});
        QVERIFY(fixture.Closed());
    }

    // A row edited in place is saved however the window closes, before its
    // modal run ends; the close box even takes the edit still open.
    void textRowsAreSavedOnClosing_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("close box") << true;
        QTest::newRow("CANCEL") << false;
    }
    void textRowsAreSavedOnClosing() {
        QFETCH(bool, closeBox);
        HostFixture fixture;
        g_customTexts[0] = "kept";
        bool driven = false;
        QTimer::singleShot(0, [&] {
            auto* host = qobject_cast<CMulKeyTab*>(QApplication::activeModalWidget());
            QVERIFY(host != nullptr);
            const auto closing = qScopeGuard([host] { host->close(); });
            ClickTab(*host, 2);
            auto& texts = *host->findChild<CMulKeyTab_3*>();
            QTableView& grid = texts.grid();
            DoubleClickRow(grid, 3);
            QTest::keyClicks(host->focusWidget(), "Ward 7");
            if (!closeBox) {
                Click(*FindControlAs<QAbstractButton>(texts, kCancel));
            }
            driven = true;
        });
        RunAssignmentTabHost(fixture.picture(), QStringLiteral("Current Custom Button:A"));
        QVERIFY(driven);
        QCOMPARE(CleanState::Setting("customStr", "custom3"), "Ward 7");
        QCOMPARE(CleanState::Setting("customStr", "custom0"), "kept");
        QCOMPARE(CleanState::Setting("customStr", "custom49"), "");
    }

    void combinationsGoIntoTheChosenRow_data() {
        QTest::addColumn<QList<int>>("held");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("rowChosen");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Ctrl+Alt+T")
            << QList<int>{KEY_LEFTCTRL, KEY_LEFTALT} << KEY_T << true << "Ctrl+Alt+T"
            << "e0e217ff";
        QTest::newRow("Alt+T is a system key") << QList<int>{KEY_LEFTALT} << KEY_T << true << ""
                                               << "(missing)";
        QTest::newRow("Ctrl+F10: F10 is a system key")
            << QList<int>{KEY_LEFTCTRL} << KEY_F10 << true << ""
            << "(missing)";
        QTest::newRow("no row chosen") << QList<int>{KEY_LEFTCTRL} << KEY_T << false << ""
                                       << "(missing)";
    }
    void combinationsGoIntoTheChosenRow() {
        QFETCH(QList<int>, held);
        QFETCH(int, key);
        QFETCH(bool, rowChosen);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        HostFixture fixture;
        CMulKeyTab& host = fixture.Open();
        fixture.ClickTab(1);
        QTableView& grid = fixture.page<CMulKeyTab_2>().grid();
        if (rowChosen) {
            ClickRow(grid, 6);
        } else {
            grid.setFocus();
        }
        for (int modifier : held) {
            SendKey(host, QEvent::KeyPress, modifier);
        }
        SendKey(host, QEvent::KeyPress, key);
        // Only the chosen row changes; a combination without one is no mistake.
        const ShortcutRows start = StartShortcutRows();
        for (int row = 0; row < kShortcutRowCount; ++row) {
            const QString expected = row == 6 ? text : QString::fromStdString(start[row].text);
            QCOMPARE(grid.model()->index(row, 0).data().toString(), expected);
            QCOMPARE(QString::fromStdString(g_shortcutRows[row].text), expected);
        }
        QCOMPARE(QString::fromStdString(CleanState::Setting("shortcutValue", "shortcut6")), stored);
        QVERIFY(fixture.boxes.isEmpty());
        QVERIFY(host.isVisible());
    }

    // Typed text, as a real key press carries it, never moves a view to a row
    // that starts with it: the row clicked stays the chosen one.
    void typedTextMovesNoRow_data() {
        QTest::addColumn<int>("tab");
        QTest::newRow("media") << 0;
        QTest::newRow("shortcut") << 1;
        QTest::newRow("custom text") << 2;
    }
    void typedTextMovesNoRow() {
        QFETCH(int, tab);
        HostFixture fixture;
        g_customTexts[0] = "Hello";
        CMulKeyTab& host = fixture.Open();
        fixture.ClickTab(tab);
        QAbstractItemView& view = ViewOfTab(fixture, tab);
        ClickRow(view, 7);
        const QString initial = view.model()->index(0, 0).data().toString().left(1);
        QVERIFY(!initial.isEmpty());
        SendKey(host, QEvent::KeyPress, 0, Qt::Key_unknown, Qt::NoModifier, initial);
        QCOMPARE(view.currentIndex().row(), 7);
        QCOMPARE(FocusRow(view), 7);
    }

    // A combination pressed as a real keyboard sends it, text and all, lands
    // in the row chosen, and OK gives the key exactly that row: a keypad key
    // with Num Lock off, which the grid would take as a move, moves no row.
    void okAssignsTheRowACombinationWentInto_data() {
        QTest::addColumn<QList<int>>("held");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("sequence");
        const int shift = Qt::ShiftModifier;
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("Shift+C") << QList<int>{KEY_LEFTSHIFT} << shift << KEY_C << int(Qt::Key_C)
                                 << "C"
                                 << "Shift+C" << QByteArray::fromHex("e106ff");
        QTest::newRow("Shift+W") << QList<int>{KEY_RIGHTSHIFT} << shift << KEY_W << int(Qt::Key_W)
                                 << "W"
                                 << "Shift+W" << QByteArray::fromHex("e11aff");
        QTest::newRow("Shift+1") << QList<int>{KEY_LEFTSHIFT} << shift << KEY_1
                                 << int(Qt::Key_Exclam) << "!"
                                 << "Shift+1" << QByteArray::fromHex("e11eff");
        QTest::newRow("Ctrl+5") << QList<int>{KEY_LEFTCTRL} << ctrl << KEY_5 << int(Qt::Key_5)
                                << "5"
                                << "Ctrl+5" << QByteArray::fromHex("e022ff");
        QTest::newRow("Ctrl+W") << QList<int>{KEY_LEFTCTRL} << ctrl << KEY_W << int(Qt::Key_W)
                                << "\x17"
                                << "Ctrl+W" << QByteArray::fromHex("e01aff");
        QTest::newRow("Ctrl+Shift+C") << QList<int>{KEY_LEFTCTRL, KEY_LEFTSHIFT} << (ctrl | shift)
                                      << KEY_C << int(Qt::Key_C) << "\x03"
                                      << "Ctrl+Shift+C" << QByteArray::fromHex("e0e106ff");
        AddKeypadRowsWithNumLockOff();
    }
    void okAssignsTheRowACombinationWentInto() {
        QFETCH(QList<int>, held);
        QFETCH(int, modifiers);
        QFETCH(int, key);
        QFETCH(int, qtKey);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QByteArray, sequence);
        HostFixture fixture;
        CMulKeyTab& host = fixture.Open();
        fixture.ClickTab(1);
        auto& shortcuts = fixture.page<CMulKeyTab_2>();
        ClickRow(shortcuts.grid(), 7);
        for (int modifier : held) {
            SendKey(host, QEvent::KeyPress, modifier);
        }
        const auto withModifiers = Qt::KeyboardModifiers(modifiers);
        SendKey(host, QEvent::KeyPress, key, qtKey, withModifiers, typed);
        SendKey(host, QEvent::KeyRelease, key, qtKey, withModifiers, typed);
        for (int modifier : held) {
            SendKey(host, QEvent::KeyRelease, modifier);
        }
        QCOMPARE(shortcuts.grid().model()->index(7, 0).data().toString(), text);
        Click(fixture.Button(shortcuts, kOk));
        QCOMPARE(g_keyAssignments[kKeyIndexA], (KeyAssignment{AssignShortcut, 7, 0}));
        const Bytes payload = PayloadOfKeyA();
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(payload.data()),
                            static_cast<qsizetype>(payload.size())),
                 sequence);
        QVERIFY(fixture.Closed());
    }

    // The row the grid makes current of its own accord on taking the focus is
    // no choice, but typing into it and confirming the text makes it one: Tab
    // into the grid, type, Tab, Tab past CANCEL to OK and Space give the key
    // that row.
    void aRowTypedIntoAndConfirmedIsChosen() {
        HostFixture fixture;
        CMulKeyTab& host = fixture.Open();
        fixture.ClickTab(2);
        auto& texts = fixture.page<CMulKeyTab_3>();
        QTableView& grid = texts.grid();
        // Focus events come only to the active window.
        QApplication::setActiveWindow(&host);
        grid.setFocus(Qt::TabFocusReason);
        QCOMPARE(grid.currentIndex().row(), 0);
        QCOMPARE(FocusRow(grid), -1);
        for (const char typed : {'H', 'i', '!'}) {
            QTest::keyClick(host.focusWidget(), typed);
        }
        for (int tab = 0; tab < 3; ++tab) {
            SendKey(host, QEvent::KeyPress, KEY_TAB, Qt::Key_Tab, Qt::NoModifier, "\t");
        }
        QCOMPARE(host.focusWidget(), &fixture.Button(texts, kOk));
        SendKey(host, QEvent::KeyPress, KEY_SPACE, Qt::Key_Space, Qt::NoModifier, " ");
        SendKey(host, QEvent::KeyRelease, KEY_SPACE, Qt::Key_Space, Qt::NoModifier, " ");
        QCOMPARE(g_keyAssignments[kKeyIndexA], (KeyAssignment{AssignCustomText, 0, 0}));
        QCOMPARE(PayloadOfKeyA(), (Bytes{0xE1, 0x0B, 0xFF, 0x0C, 0xE1, 0x1E, 0xFF}));
        QVERIFY(fixture.Closed());
        QCOMPARE(CleanState::Setting("customStr", "custom0"), "Hi!");
    }

    // Enter neither closes the window nor ends an edit in place; Tab ends it
    // and keeps the row chosen.
    void enterDoesNotEndAnEditInPlaceTabDoes() {
        HostFixture fixture;
        CMulKeyTab& host = fixture.Open();
        fixture.ClickTab(2);
        QTableView& grid = fixture.page<CMulKeyTab_3>().grid();
        DoubleClickRow(grid, 1);
        QTest::keyClicks(host.focusWidget(), "typed");
        SendKey(host, QEvent::KeyPress, KEY_ENTER, Qt::Key_Return, Qt::NoModifier, "\r");
        SendKey(host, QEvent::KeyPress, KEY_KPENTER, Qt::Key_Enter, Qt::KeypadModifier, "\r");
        QCoreApplication::sendPostedEvents();
        QVERIFY(host.isVisible());
        QVERIFY(grid.viewport()->isAncestorOf(host.focusWidget()));
        QCOMPARE(grid.model()->index(1, 0).data().toString(), QString());

        SendKey(host, QEvent::KeyPress, KEY_TAB, Qt::Key_Tab);
        QCOMPARE(grid.model()->index(1, 0).data().toString(), "typed");
        QCOMPARE(FocusRow(grid), 1);
        QCOMPARE(fixture.page<CMulKeyTab_3>().findChild<QLabel*>("encodedLengthLine")->text(),
                 "5 / 63&nbsp;&nbsp;&nbsp;&Sigma; 5 / 2048");
    }

    // Escape first ends an edit in place without keeping its text, as in any
    // grid; then it closes the window as the close box does.
    void escapeEndsAnEditThenClosesTheWindow() {
        HostFixture fixture;
        GiveKeyA({AssignCustomText, 4, 0}, 0xAA);
        CMulKeyTab& host = fixture.Open();
        QTableView& grid = fixture.page<CMulKeyTab_3>().grid();
        DoubleClickRow(grid, 1);
        QTest::keyClicks(host.focusWidget(), "typed");
        SendKey(host, QEvent::KeyPress, KEY_ESC, Qt::Key_Escape, Qt::NoModifier, "\x1b");
        QCoreApplication::sendPostedEvents();
        QVERIFY(host.isVisible());
        QCOMPARE(grid.model()->index(1, 0).data().toString(), QString());
        SendKey(host, QEvent::KeyPress, KEY_ESC, Qt::Key_Escape, Qt::NoModifier, "\x1b");
        QVERIFY(fixture.Closed());
        QCOMPARE(g_keyAssignments[kKeyIndexA], (KeyAssignment{AssignCustomText, 4, 0}));
        QCOMPARE(PayloadOfKeyA(), Bytes{0xAA});
    }

    // On every page, with a row chosen that OK would give the key, Enter
    // leaves the window open and Escape closes it; the key keeps what it had.
    void enterAssignsNothingEscapeCancels_data() {
        QTest::addColumn<int>("tab");
        QTest::newRow("media") << 0;
        QTest::newRow("shortcut") << 1;
        QTest::newRow("custom text") << 2;
    }
    void enterAssignsNothingEscapeCancels() {
        QFETCH(int, tab);
        const KeyAssignment before{AssignMedia, 3, 0};
        HostFixture fixture;
        GiveKeyA(before, 0xAA);
        CMulKeyTab& host = fixture.Open();
        fixture.ClickTab(tab);
        ClickRow(ViewOfTab(fixture, tab), 5);
        SendKey(host, QEvent::KeyPress, KEY_ENTER, Qt::Key_Return, Qt::NoModifier, "\r");
        SendKey(host, QEvent::KeyRelease, KEY_ENTER, Qt::Key_Return, Qt::NoModifier, "\r");
        QVERIFY(!fixture.Closed());
        SendKey(host, QEvent::KeyPress, KEY_ESC, Qt::Key_Escape, Qt::NoModifier, "\x1b");
        QVERIFY(fixture.Closed());
        QCOMPARE(host.result(), QDialog::Rejected);
        QCOMPARE(g_keyAssignments[kKeyIndexA], before);
        QCOMPARE(PayloadOfKeyA(), Bytes{0xAA});
        QVERIFY(fixture.boxes.isEmpty());
    }

    // Assistive technology finds the focus where the keyboard has it: on the
    // current tab while the tab bar has it, on the grid once it moves there.
    void onlyTheControlWithTheFocusReportsIt() {
        HostFixture fixture;
        CMulKeyTab& host = fixture.Open();
        fixture.ClickTab(1);
        QApplication::setActiveWindow(&host);
        QTabBar& tabs = *FindControlAs<QTabWidget>(host, kTabControl)->tabBar();
        tabs.setFocus(Qt::TabFocusReason);
        QAccessibleInterface* tabList = QAccessible::queryAccessibleInterface(&tabs);
        QCOMPARE(tabList->childCount(), 3);
        QVERIFY(tabList->child(1)->state().focused);
        QCOMPARE(tabList->focusChild(), tabList->child(1));

        QTableView& grid = fixture.page<CMulKeyTab_2>().grid();
        grid.setFocus(Qt::TabFocusReason);
        for (int tab = 0; tab < tabList->childCount(); ++tab) {
            QVERIFY(!tabList->child(tab)->state().focused);
            QVERIFY(tabList->child(tab)->state().selected == (tab == 1));
        }
        QCOMPARE(tabList->focusChild(), nullptr);
        QVERIFY(QAccessible::queryAccessibleInterface(&grid)->state().focused);
    }

    // The grids show the yellow focus mark along their edges while they have
    // the focus, and only then.
    void gridsShowTheFocusMark_data() {
        QTest::addColumn<int>("tab");
        QTest::newRow("shortcut") << 1;
        QTest::newRow("custom text") << 2;
    }
    void gridsShowTheFocusMark() {
        QFETCH(int, tab);
        HostFixture fixture;
        CMulKeyTab& host = fixture.Open();
        fixture.ClickTab(tab);
        QApplication::setActiveWindow(&host);
        QAbstractItemView& grid = ViewOfTab(fixture, tab);
        const auto edgeColour = [&grid] {
            return QColor(grid.grab().toImage().pixel(1, grid.height() / 2));
        };
        grid.setFocus(Qt::TabFocusReason);
        QCOMPARE(edgeColour(), kFocusMarkColour);
        fixture.Button(PageOfTab(fixture, tab), kOk).setFocus(Qt::TabFocusReason);
        QVERIFY(edgeColour() != kFocusMarkColour);
    }

    void lineUnderTheTextsTellsTheLengths_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("otherKeys");
        QTest::addColumn<QString>("line");
        QTest::newRow("fits") << "Hi!" << 2000 << "7 / 63&nbsp;&nbsp;&nbsp;&Sigma; 2007 / 2048";
        QTest::newRow("too long for a key")
            << QString(22, u'A') << 0
            << "<span style=\"color:#ff4040\">66</span> / 63&nbsp;&nbsp;&nbsp;&Sigma; 66 / 2048";
        QTest::newRow("too much for all keys")
            << QString(49, u'a') << 2000
            << "49 / 63&nbsp;&nbsp;&nbsp;&Sigma; <span style=\"color:#ff4040\">2049</span> / 2048";
        QTest::newRow("cannot be typed")
            << QString::fromUtf8("aé") << 0
            << "<span style=\"color:#ff4040\">Error character, position:2</span>";
    }
    void lineUnderTheTextsTellsTheLengths() {
        QFETCH(QString, text);
        QFETCH(int, otherKeys);
        QFETCH(QString, line);
        CleanState state;
        // The selected key's own payload does not count against it.
        g_payloadLengths[kKeyIndexA] = 60;
        for (int key = 0; otherKeys > 0; ++key) {
            if (key != kKeyIndexA) {
                g_payloadLengths[key] = static_cast<std::uint8_t>(std::min(otherKeys, 63));
                otherKeys -= g_payloadLengths[key];
            }
        }
        QCOMPARE(EncodedLengthLine(text, kKeyIndexA), line);
    }
};

QTEST_MAIN(AssignmentWindowTest)
#include "assignment_window_test.moc"
