// The shortcut editor opened by MODIFY for a chosen row, driven as a user
// drives it: slots clicked, keys let go on the PC keyboard, OK or the close
// box.
#include <linux/input-event-codes.h>

#include <QAccessible>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <vector>

#include "editors/dialogs/mul_key_tab_shortcut.h"
#include "editors/dialogs/shortcut_modify.h"
#include "host_fixture.h"
#include "resources/catalogue.h"
#include "resources/catalogue_language.h"
#include "resources/ids/message_ids.h"

using namespace lumora;
using namespace lumora::test;

namespace {

constexpr int kFirstSlot = 1060;
constexpr int kEditorOk = 1;
constexpr int kRow = 9;

// Chooses the row on the shortcut page and presses MODIFY; drive then runs in
// the editor's modal run, which its close box ends if drive leaves it open.
void RunEditor(HostFixture& fixture, const std::function<void(CShortcutModify&)>& drive) {
    fixture.ClickTab(1);
    auto& page = fixture.page<CMulKeyTab_2>();
    ClickRow(page.grid(), kRow);
    bool opened = false;
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<CShortcutModify*>(QApplication::activeModalWidget());
        opened = editor != nullptr;
        if (opened) {
            drive(*editor);
            editor->close();
        }
    });
    Click(fixture.Button(page, kModify));
    QVERIFY(opened);
}

// Presses and lets go of a key while slot is selected.
void TakeKey(CShortcutModify& editor, int slot, int evdevCode, int qtKey = Qt::Key_unknown) {
    Click(*FindControlAs<QAbstractButton>(editor, kFirstSlot + slot));
    SendKey(editor, QEvent::KeyPress, evdevCode, qtKey);
    SendKey(editor, QEvent::KeyRelease, evdevCode, qtKey);
}

QString RowText() {
    return QString::fromStdString(g_shortcutRows[kRow].text);
}

// One key event with the Qt key, modifiers and text a real one carries.
struct Stroke {
    QEvent::Type type;
    int evdevCode;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    const char* text;
};

constexpr auto Down = QEvent::KeyPress;
constexpr auto Up = QEvent::KeyRelease;

// A key pressed and let go on its own.
std::vector<Stroke> Tap(int evdevCode, int qtKey, const char* text = "") {
    return {{Down, evdevCode, qtKey, Qt::NoModifier, text},
            {Up, evdevCode, qtKey, Qt::NoModifier, text}};
}

// Alt held while a key is pressed and let go, then Alt let go.
std::vector<Stroke> WithAlt(int evdevCode, int qtKey, const char* text = "") {
    return {{Down, KEY_LEFTALT, Qt::Key_Alt, Qt::NoModifier, ""},
            {Down, evdevCode, qtKey, Qt::AltModifier, text},
            {Up, evdevCode, qtKey, Qt::AltModifier, text},
            {Up, KEY_LEFTALT, Qt::Key_Alt, Qt::AltModifier, ""}};
}

std::vector<Stroke> Then(std::initializer_list<std::vector<Stroke>> parts) {
    std::vector<Stroke> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Sends the strokes to the editor while it is open; it closes as soon as
// one steers it to.
void Type(CShortcutModify& editor, const std::vector<Stroke>& strokes) {
    for (const Stroke& stroke : strokes) {
        if (!editor.isVisible()) {
            return;
        }
        SendKey(editor, stroke.type, stroke.evdevCode, stroke.qtKey, stroke.modifiers,
                QString::fromUtf8(stroke.text));
    }
}

enum class Outcome { Accepted, Rejected, Recording };

struct WayOut {
    const char* name;
    std::vector<Stroke> strokes;
    Outcome outcome;
    const char* rowText;  // the composition's, whatever the outcome
    int selectedSlot;
};

const std::vector<WayOut>& WayOuts() {
    static const std::vector<WayOut> table = {
        {"Alt+O is OK", Then({Tap(KEY_LEFTCTRL, Qt::Key_Control), WithAlt(KEY_O, Qt::Key_O, "o")}),
         Outcome::Accepted, "[Ctrl] [] [] [] [] [] ", 0},
        {"Alt+F4 cancels", Then({Tap(KEY_A, Qt::Key_A, "a"), WithAlt(KEY_F4, Qt::Key_F4)}),
         Outcome::Rejected, "[A] [] [] [] [] [] ", 0},
        {"Tab, Space, Escape and Enter fill slots",
         Then({Tap(KEY_TAB, Qt::Key_Tab, "\t"), WithAlt(KEY_RIGHT, Qt::Key_Right),
               Tap(KEY_SPACE, Qt::Key_Space, " "), WithAlt(KEY_RIGHT, Qt::Key_Right),
               Tap(KEY_ESC, Qt::Key_Escape, "\x1b"), WithAlt(KEY_RIGHT, Qt::Key_Right),
               Tap(KEY_ENTER, Qt::Key_Return, "\r")}),
         Outcome::Recording, "[Tab] [Space] [Esc] [Enter] [] [] ", 3},
        {"Alt alone fills a slot", Tap(KEY_LEFTALT, Qt::Key_Alt), Outcome::Recording,
         "[Alt] [] [] [] [] [] ", 0},
        {"Alt+Left stops at the first slot",
         Then({WithAlt(KEY_RIGHT, Qt::Key_Right), WithAlt(KEY_LEFT, Qt::Key_Left),
               WithAlt(KEY_LEFT, Qt::Key_Left)}),
         Outcome::Recording, "[] [] [] [] [] [] ", 0},
        {"Alt+Right stops at the last slot",
         Then({WithAlt(KEY_RIGHT, Qt::Key_Right), WithAlt(KEY_RIGHT, Qt::Key_Right),
               WithAlt(KEY_RIGHT, Qt::Key_Right), WithAlt(KEY_RIGHT, Qt::Key_Right),
               WithAlt(KEY_RIGHT, Qt::Key_Right), WithAlt(KEY_RIGHT, Qt::Key_Right)}),
         Outcome::Recording, "[] [] [] [] [] [] ", 5},
        {"Alt let go before the arrow it steered by",
         {{Down, KEY_LEFTALT, Qt::Key_Alt, Qt::NoModifier, ""},
          {Down, KEY_RIGHT, Qt::Key_Right, Qt::AltModifier, ""},
          {Up, KEY_LEFTALT, Qt::Key_Alt, Qt::AltModifier, ""},
          {Up, KEY_RIGHT, Qt::Key_Right, Qt::NoModifier, ""}},
         Outcome::Recording,
         "[] [] [] [] [] [] ",
         1},
    };
    return table;
}

// A change of slot, by a click or by keys, and where the focus is then.
struct SlotMove {
    const char* name;
    int clickedSlot;  // -1: no click, before the strokes
    std::vector<Stroke> strokes;
    int slot;
    const char* accessibleName;
};

const std::vector<SlotMove>& SlotMoves() {
    static const std::vector<SlotMove> table = {
        {"a click", 3, {}, 3, "Empty slot 4"},
        {"Alt+Right", -1, WithAlt(KEY_RIGHT, Qt::Key_Right), 1, "Empty slot 2"},
        {"Alt+Left back to a filled slot", -1,
         Then({Tap(KEY_LEFTCTRL, Qt::Key_Control), WithAlt(KEY_RIGHT, Qt::Key_Right),
               WithAlt(KEY_LEFT, Qt::Key_Left)}),
         0, "Slot 1: Ctrl"},
    };
    return table;
}

}  // namespace

class ShortcutEditorTest : public QObject {
    Q_OBJECT

private slots:
    void okWritesTheSlotsIntoTheRow_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QList<int>>("keys");  // evdev codes, one per slot from slot 0
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Ctrl Alt Delete")
            << "USA" << QList<int>{KEY_LEFTCTRL, KEY_LEFTALT, KEY_DELETE}
            << "[Ctrl] [Alt] [Delete] [] [] [] "
            << "e0e24c";
        // The legends of the picture's layout; the usages of the keys' places.
        QTest::newRow("France") << "France" << QList<int>{KEY_A, KEY_1} << "[Q] [1&] [] [] [] [] "
                                << "041e";
    }
    void okWritesTheSlotsIntoTheRow() {
        QFETCH(QString, layout);
        QFETCH(QList<int>, keys);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        HostFixture fixture(qPrintable(layout));
        fixture.Open();
        RunEditor(fixture, [&](CShortcutModify& editor) {
            for (int slot = 0; slot < keys.size(); ++slot) {
                TakeKey(editor, slot, keys[slot]);
            }
            Click(*FindControlAs<QAbstractButton>(editor, kEditorOk));
            QVERIFY(!editor.isVisible());
        });
        QCOMPARE(RowText(), text);
        QCOMPARE(fixture.page<CMulKeyTab_2>().grid().model()->index(kRow, 0).data().toString(),
                 text);
        QCOMPARE(QString::fromStdString(CleanState::Setting("shortcutValue", "shortcut9")), stored);
    }

    // Escape and Enter are keys to take, not to close the editor with; the
    // close box then writes nothing.
    void escapeAndEnterAreTaken() {
        HostFixture fixture;
        fixture.Open();
        RunEditor(fixture, [](CShortcutModify& editor) {
            TakeKey(editor, 0, KEY_ESC, Qt::Key_Escape);
            TakeKey(editor, 1, KEY_ENTER, Qt::Key_Return);
            QVERIFY(editor.isVisible());
            const auto& taken = editor.composition().editorSlots();
            QCOMPARE(taken[0].code, 0x29);
            QCOMPARE(taken[1].code, 0x28);
            QCOMPARE(FindControlAs<QAbstractButton>(editor, kFirstSlot + 1)->text(), "Enter");
        });
        QCOMPARE(RowText(), "");
        QCOMPARE(CleanState::Setting("shortcutValue", "shortcut9"), "(missing)");
        QVERIFY(fixture.boxes.isEmpty());
    }

    void keyReleasedWithAltHeldIsNotFound() {
        HostFixture fixture;
        fixture.Open();
        RunEditor(fixture, [](CShortcutModify& editor) {
            SendKey(editor, QEvent::KeyPress, KEY_LEFTALT);
            TakeKey(editor, 0, KEY_A);
            QCOMPARE(editor.composition().editorSlots()[0].code, 0);
        });
        QCOMPARE(fixture.boxes, QStringList{"Key not found"});
    }

    // The keyboard alone steers the editor by Alt combinations, while every
    // key, Alt too, still goes into the selected slot.
    void keyboardWayOut_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < static_cast<int>(WayOuts().size()); ++row) {
            QTest::newRow(WayOuts()[row].name) << row;
        }
    }
    void keyboardWayOut() {
        QFETCH(int, row);
        const WayOut& way = WayOuts()[row];
        CleanState state;
        QWidget opener;
        CShortcutModify editor(LayoutIndexOf("USA"), opener);
        editor.show();
        Type(editor, way.strokes);
        const Outcome outcome = editor.isVisible()                     ? Outcome::Recording
                                : editor.result() == QDialog::Accepted ? Outcome::Accepted
                                                                       : Outcome::Rejected;
        QCOMPARE(outcome, way.outcome);
        QCOMPARE(editor.composition().RowText(), way.rowText);
        QCOMPARE(editor.composition().selectedSlot(), way.selectedSlot);
        QVERIFY(state.boxes.isEmpty());
    }

    // Assistive technology reads the editor's caption and how to steer it, and
    // each slot by its key or as an empty slot.
    void namesForAssistiveTechnology_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QList<int>>("keys");  // evdev codes, one per slot from slot 0
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("slotNames");
        QTest::newRow("English, empty")
            << int(Language::English) << QList<int>{} << "Shortcut editor"
            << QStringList{"Empty slot 1", "Empty slot 2", "Empty slot 3",
                           "Empty slot 4", "Empty slot 5", "Empty slot 6"};
        QTest::newRow("English, two keys")
            << int(Language::English) << QList<int>{KEY_LEFTCTRL, KEY_1} << "Shortcut editor"
            << QStringList{"Slot 1: Ctrl", "Slot 2: !1",   "Empty slot 3",
                           "Empty slot 4", "Empty slot 5", "Empty slot 6"};
        QTest::newRow("French") << int(Language::French) << QList<int>{KEY_DELETE}
                                << "Éditeur de raccourci"
                                << QStringList{"Case 1 : Delete", "Case vide 2", "Case vide 3",
                                               "Case vide 4",     "Case vide 5", "Case vide 6"};
        QTest::newRow("Chinese") << int(Language::Chinese) << QList<int>{} << "快捷键编辑"
                                 << QStringList{"空位 1", "空位 2", "空位 3",
                                                "空位 4", "空位 5", "空位 6"};
    }
    void namesForAssistiveTechnology() {
        QFETCH(int, language);
        QFETCH(QList<int>, keys);
        QFETCH(QString, caption);
        QFETCH(QStringList, slotNames);
        CleanState state;
        SetCurrentLanguage(static_cast<Language>(language));
        QWidget opener;
        CShortcutModify editor(LayoutIndexOf("USA"), opener);
        editor.show();
        for (int slot = 0; slot < keys.size(); ++slot) {
            TakeKey(editor, slot, keys[slot]);
        }
        QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(&editor);
        QCOMPARE(dialog->text(QAccessible::Name), caption);
        QCOMPARE(dialog->text(QAccessible::Description), LoadString(kMessageShortcutEditorKeys));
        QStringList names;
        for (int slot = 0; slot < kEditorSlotCount; ++slot) {
            auto* button = FindControlAs<QAbstractButton>(editor, kFirstSlot + slot);
            names << QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
        }
        SetCurrentLanguage(Language::English);
        QCOMPARE(names, slotNames);
    }

    // The selected slot is the editor's focused child, named by its number,
    // and every change of slot moves the keyboard focus, which Qt tells
    // assistive technology.
    void selectedSlotHasTheFocus_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < static_cast<int>(SlotMoves().size()); ++row) {
            QTest::newRow(SlotMoves()[row].name) << row;
        }
    }
    void selectedSlotHasTheFocus() {
        QFETCH(int, row);
        const SlotMove& move = SlotMoves()[row];
        CleanState state;
        QWidget opener;
        CShortcutModify editor(LayoutIndexOf("USA"), opener);
        editor.show();
        QApplication::setActiveWindow(&editor);
        QSignalSpy focusMoves(qApp, &QApplication::focusChanged);
        if (move.clickedSlot != -1) {
            Click(*FindControlAs<QAbstractButton>(editor, kFirstSlot + move.clickedSlot));
        }
        Type(editor, move.strokes);
        QAccessibleInterface* focus = QAccessible::queryAccessibleInterface(&editor)->focusChild();
        QVERIFY(focus != nullptr);
        QCOMPARE(focus->object(), FindControl(editor, kFirstSlot + move.slot));
        QVERIFY(focus->state().focused);
        QCOMPARE(focus->text(QAccessible::Name), move.accessibleName);
        QVERIFY(!focusMoves.isEmpty());
        QCOMPARE(focusMoves.last().at(1).value<QWidget*>(), focus->object());
    }

    // The editor writes no row itself: OK hands the keys back to its opener.
    void okHandsTheKeysBackWithoutAHost() {
        CleanState state;
        QWidget opener;
        CShortcutModify editor(LayoutIndexOf("USA"), opener);
        editor.show();
        TakeKey(editor, 0, KEY_LEFTCTRL);
        TakeKey(editor, 1, KEY_DELETE);
        Click(*FindControlAs<QAbstractButton>(editor, kEditorOk));
        QCOMPARE(editor.result(), QDialog::Accepted);
        QCOMPARE(editor.composition().RowText(), "[Ctrl] [Delete] [] [] [] [] ");
        QCOMPARE(editor.composition().Sequence(), (std::vector<std::uint8_t>{0xe0, 0x4c}));
        QCOMPARE(RowText(), "");
        QVERIFY(state.boxes.isEmpty());
    }
};

QTEST_MAIN(ShortcutEditorTest)
#include "shortcut_editor_test.moc"
