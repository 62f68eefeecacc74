// The shortcut editor opened by MODIFY for a chosen row, driven as a user
// drives it: slots clicked, keys let go on the PC keyboard, OK or the close
// box.
#include <linux/input-event-codes.h>

#include <QTableView>
#include <QTimer>

#include <functional>

#include "editors/dialogs/mul_key_tab_shortcut.h"
#include "editors/dialogs/shortcut_modify.h"
#include "host_fixture.h"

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
