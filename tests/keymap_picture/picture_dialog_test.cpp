// The keyboard picture as Config opens it, driven by key id: the shape of left Shift
// per layout, selection and its highlight, legend colours and the saving on close.
// What the tests look at is what the window shows (the platform's grab of it).
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "ink.h"
#include "keymap/key_map_store.h"
#include "keymap/layout_names.h"
#include "keymap/picture/mul_key_layout.h"
#include "platform/program_folder.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/owner_draw_button.h"

using namespace lumora;

namespace {

// Button ids are key index + 1425, so 1467 − 1425 = 42 and the placeholder 1536 is key 111; kEsc
// equals kFirstKey.
constexpr int kFirstKey = 1425;  // key index 0
constexpr int kKeyA = 1467;      // key index 42
constexpr int kPrintKey = 1507;  // "Prt Sc\nSys Rq" in USA
constexpr int kLeftShift = 1479;
constexpr int kKey55 = 1480;
constexpr int kKeyZ = 1481;
constexpr int kLeftCtrl = 1492;  // below left Shift, from the same left edge
constexpr int kPlaceholder = 1536;
constexpr int kEsc = 1425;
constexpr int kF1 = 1426;
constexpr int kF2 = 1427;
constexpr int kF5 = 1430;
constexpr int kQ = 1453;
constexpr int kCaps = 1466;
constexpr int kS = 1468;
constexpr int kHomeRowEnd = 1524;  // "6" of the side panel, the row's last key
constexpr int kFn = 1497;
constexpr int kSpace = 1495;
constexpr int kPad8 = 1514;
constexpr int kPad5 = 1520;
constexpr int kPadSlash = 1508;
constexpr int kKey1 = 1438;  // below Esc

// What the test's opener says a key carries, by kind.
QString ContentOf(int keyIndex) {
    // Fixed texts per kind, so the accessible names below can be compared exactly.
    switch (g_keyAssignments[keyIndex].kind) {
        case AssignMedia:
            return QStringLiteral("Mute");
        case AssignShortcut:
            return QStringLiteral("Ctrl+Alt+T");
        case AssignCustomText:
            return QStringLiteral("Hi!");
        default:
            return {};
    }
}

// A picture opened as Config opens it, over an empty key map and an empty program
// folder, with every caption it would hand to the tab host.
class PictureFixture {
public:
    // The program folder points at the fixture's temporary directory, so the save on close writes
    // there. The shared assignments and selection ids are reset before the picture is shown.
    explicit PictureFixture(const char* layout = "USA") {
        SetProgramFolderOverride(m_folder.path().toStdString());
        g_keyAssignments = {};
        g_selectedKeyId = 0;
        g_previousKeyId = 0;
        m_picture.m_layoutIndex = LayoutIndexOf(layout);
        // Records each caption instead of opening a tab host, so a test can see whether and what a
        // key opened.
        m_picture.openTabHost = [this](CMulKeyLayout&, const QString& caption) {
            captions << caption;
        };
        m_picture.describeContent = ContentOf;
        m_picture.show();
        // The window must be exposed before any grab of it shows the keys.
        QVERIFY(QTest::qWaitForWindowExposed(&m_picture));
    }
    // m_folder is declared before m_picture, so the picture is destroyed first while the folder
    // still exists.
    ~PictureFixture() { SetProgramFolderOverride({}); }

    CMulKeyLayout& picture() { return m_picture; }
    QWidget& Key(int id) { return *FindControl(m_picture, id); }
    int FocusedKey() const {
        // Gives 0 when focus is on anything that is not a key button.
        auto* key = qobject_cast<OwnerDrawButton*>(QApplication::focusWidget());
        return key == nullptr ? 0 : key->controlId();
    }
    void Click(int id) { QTest::mouseClick(&Key(id), Qt::LeftButton); }

    // The key as the window shows it now.
    QImage Shown(int id) {
        QWidget& key = Key(id);
        // The key's top-left in picture coordinates locates its rectangle in the window grab, so
        // highlights that are drawn count.
        const QPoint at = key.mapTo(&m_picture, QPoint(0, 0));
        return m_picture.screen()
            ->grabWindow(m_picture.winId(), at.x(), at.y(), key.width(), key.height())
            .toImage();
    }
    // The top of the key's face, under the focus mark and above the legend's plate.
    bool ShownTeal(int id) {
        // Row 4 of the middle column; teal is low red with high blue.
        const QColor top = Shown(id).pixelColor(Key(id).width() / 2, 4);
        return top.red() < 60 && top.blue() > 150;
    }
    QByteArray SavedRecords() const {
        QFile file(m_folder.filePath(QStringLiteral("bt_info.bin")));
        // An empty array means nothing was saved.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList captions;

private:
    QTemporaryDir m_folder;
    CMulKeyLayout m_picture;
};

}  // namespace

class PictureDialogTest : public QObject {
    Q_OBJECT

private slots:
    // The offscreen screen is narrower than the full-size picture.
    void pictureShrinksToItsScreenWithEveryKeyInside() {
        PictureFixture fixture;
        const QRect available = fixture.picture().screen()->availableGeometry();
        QVERIFY(fixture.picture().frameGeometry().width() <= available.width());
        QVERIFY(fixture.picture().frameGeometry().height() <= available.height());
        // A scale below 1 shows the picture was shrunk rather than cut off.
        QVERIFY(DialogScale(fixture.picture()) < 1.0);
        // Every key from 1425 to the placeholder 1536 must lie inside the shrunk picture.
        for (int id = kFirstKey; id <= kPlaceholder; ++id) {
            QVERIFY(fixture.picture().rect().contains(fixture.Key(id).geometry()));
        }
    }

    void leftShiftShapeFollowsTheLayout_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("key55Shown");
        QTest::newRow("USA") << "USA" << false;
        QTest::newRow("Hebrew") << "Hebrew" << false;
        QTest::newRow("France") << "France" << true;
        QTest::newRow("Czech") << "Czech" << true;
    }
    void leftShiftShapeFollowsTheLayout() {
        QFETCH(QString, layout);
        QFETCH(bool, key55Shown);
        PictureFixture fixture(qPrintable(layout));
        const QRect shift = fixture.Key(kLeftShift).geometry();
        const QRect z = fixture.Key(kKeyZ).geometry();
        const QRect key55 = fixture.Key(kKey55).geometry();
        QCOMPARE(fixture.Key(kKey55).isVisible(), key55Shown);
        // Left Shift starts at left Ctrl's x and shares Z's row and height.
        QCOMPARE(shift.left(), fixture.Key(kLeftCtrl).x());
        QCOMPARE(shift.top(), z.top());
        QCOMPARE(shift.height(), z.height());
        if (key55Shown) {
            // With key 55 shown, Shift ends one Z width plus 12 before Z: with Z at left 200 and
            // width 40, Shift ends at 148; without key 55 it ends at 194.
            QCOMPARE(shift.left() + shift.width(), z.left() - z.width() - 12);
            QVERIFY(shift.right() < key55.left());
        } else {
            QCOMPARE(shift.left() + shift.width(), z.left() - 6);
        }
    }

    void disabledKeyDoesNothing_data() {
        QTest::addColumn<int>("id");
        // Fn is key 72 and Touch Pad key 81, two of the special keys.
        QTest::newRow("Fn") << 1497;
        QTest::newRow("Touch Pad") << 1506;
    }
    void disabledKeyDoesNothing() {
        QFETCH(int, id);
        PictureFixture fixture;
        fixture.Click(id);
        // No selection and no caption: the click is ignored entirely.
        QCOMPARE(g_selectedKeyId, 0);
        QVERIFY(fixture.captions.isEmpty());
        QVERIFY(!fixture.Key(kPlaceholder).isVisible());
    }

    void clickingAnotherKeyMovesTheHighlight() {
        PictureFixture fixture;
        fixture.Click(kKeyA);
        // The caption is "Current Custom Button:" followed by the key's legend.
        QCOMPARE(fixture.captions, QStringList{"Current Custom Button:A"});
        // QTRY waits for the repaint that draws the teal highlight.
        QTRY_VERIFY(fixture.ShownTeal(kKeyA));

        fixture.Click(kPrintKey);
        QCOMPARE(g_selectedKeyId, kPrintKey);
        // The newly clicked key becomes the selection, and the one before it is remembered.
        QCOMPARE(g_previousKeyId, kKeyA);
        QCOMPARE(fixture.captions.last(), "Current Custom Button:Prt Sc\nSys Rq");
        QTRY_VERIFY(!fixture.ShownTeal(kKeyA));
        QVERIFY(fixture.ShownTeal(kPrintKey));
        QVERIFY(!fixture.Key(kPlaceholder).isVisible());
    }

    // As an editor does: change the selected key's assignment, then repaint the key.
    void mediaLegendIsRedUntilCleared() {
        PictureFixture fixture;
        const int keyIndex = kKeyA - kFirstKeyButtonId;
        // No red on key A while it carries nothing.
        QCOMPARE(CountNear(fixture.Shown(kKeyA), kRed), 0);
        g_keyAssignments[keyIndex].kind = AssignMedia;
        fixture.picture().RepaintKey(kKeyA);
        // Setting the kind alone changes nothing on screen until RepaintKey, and the paint itself
        // arrives later, hence QTRY.
        QTRY_VERIFY(CountNear(fixture.Shown(kKeyA), kRed) > 5);
        ClearKeyAssignment(keyIndex);
        fixture.picture().RepaintKey(kKeyA);
        QTRY_COMPARE(CountNear(fixture.Shown(kKeyA), kRed), 0);
    }

    // The keys are one Tab stop, which opens on the first key; inside it the arrows
    // move by the keys' places, Home and End to the row's ends, and Space or Enter
    // click the key.
    void keyboardMovesAndOpens_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("reached");
        QTest::newRow("A down: Z, below it") << kKeyA << int(Qt::Key_Down) << "" << kKeyZ;
        QTest::newRow("A up: Q") << kKeyA << int(Qt::Key_Up) << "" << kQ;
        QTest::newRow("A right: S") << kKeyA << int(Qt::Key_Right) << "" << kS;
        QTest::newRow("A left: Caps Lock") << kKeyA << int(Qt::Key_Left) << "" << kCaps;
        QTest::newRow("A home: Caps Lock") << kKeyA << int(Qt::Key_Home) << "" << kCaps;
        QTest::newRow("A end: the side panel's 6")
            << kKeyA << int(Qt::Key_End) << "" << kHomeRowEnd;
        QTest::newRow("Esc down: the key below") << kEsc << int(Qt::Key_Down) << "" << kKey1;
        QTest::newRow("pad 8 down: pad 5") << kPad8 << int(Qt::Key_Down) << "" << kPad5;
        QTest::newRow("pad 8 up: pad /") << kPad8 << int(Qt::Key_Up) << "" << kPadSlash;
        // Space has no key below it, so focus stays where it was.
        QTest::newRow("Space down: nothing below") << kSpace << int(Qt::Key_Down) << "" << kSpace;
        QTest::newRow("left Ctrl up: left Shift")
            << kLeftCtrl << int(Qt::Key_Up) << "" << kLeftShift;
        QTest::newRow("F1 left: Esc") << kF1 << int(Qt::Key_Left) << "" << kEsc;
    }
    void keyboardMovesAndOpens() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, reached);
        PictureFixture fixture;
        // Key events reach the picture only once its window is active.
        QVERIFY(QTest::qWaitForWindowActive(&fixture.picture()));
        // Focus opens on the first key, Esc.
        QCOMPARE(fixture.FocusedKey(), kEsc);
        fixture.Key(from).setFocus();
        QTest::sendKeyEvent(QTest::Click, &fixture.Key(from), Qt::Key(key), text, Qt::NoModifier);
        QCOMPARE(fixture.FocusedKey(), reached);
        // One Tab stop: the key the focus is on.
        int tabStops = 0;
        // Counts keys that take Tab focus, leaving out the placeholder; exactly one means the
        // whole keyboard is a single Tab stop.
        for (int id = kFirstKey; id < kPlaceholder; ++id) {
            tabStops += (fixture.Key(id).focusPolicy() & Qt::TabFocus) ? 1 : 0;
        }
        QCOMPARE(tabStops, 1);
        QVERIFY(fixture.Key(reached).focusPolicy() & Qt::TabFocus);
        // Moving the focus must not open any key.
        QVERIFY(fixture.captions.isEmpty());
    }

    void spaceOrEnterOpensTheKey_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("Space") << int(Qt::Key_Space) << " ";
        QTest::newRow("Enter") << int(Qt::Key_Return) << "\r";
    }
    void spaceOrEnterOpensTheKey() {
        QFETCH(int, key);
        QFETCH(QString, text);
        PictureFixture fixture;
        QVERIFY(QTest::qWaitForWindowActive(&fixture.picture()));
        fixture.Key(kKeyA).setFocus();
        QTest::sendKeyEvent(QTest::Click, &fixture.Key(kKeyA), Qt::Key(key), text, Qt::NoModifier);
        // Opening by keyboard produces the same caption and selection as a click.
        QCOMPARE(fixture.captions, QStringList{"Current Custom Button:A"});
        QCOMPARE(g_selectedKeyId, kKeyA);
    }

    // Named by legend and what the key carries; renamed when an editor repaints it.
    void keyNamesTellWhatTheKeyCarries_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<quint32>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("shortcut") << kF5 << quint32{AssignShortcut} << "F5, shortcut Ctrl+Alt+T";
        QTest::newRow("custom text") << kKeyA << quint32{AssignCustomText} << "A, custom text Hi!";
        QTest::newRow("media") << kF1 << quint32{AssignMedia} << "F1, media Mute";
        QTest::newRow("none") << kF2 << quint32{AssignNone} << "F2, not assigned";
        QTest::newRow("two-line legend")
            << kPrintKey << quint32{AssignNone} << "Prt Sc Sys Rq, not assigned";
        QTest::newRow("special key") << kFn << quint32{AssignMedia} << "Fn, not assignable";
    }
    void keyNamesTellWhatTheKeyCarries() {
        QFETCH(int, id);
        QFETCH(quint32, kind);
        QFETCH(QString, name);
        PictureFixture fixture;
        // The key index is the button id minus kFirstKey.
        g_keyAssignments[id - kFirstKey].kind = kind;
        fixture.picture().RepaintKey(id);
        // The name is the legend with its line break replaced by a space, then the described
        // content. Fn reads "not assignable" even though its kind is set to media.
        QCOMPARE(fixture.Key(id).accessibleName(), name);
        QAccessibleInterface* key = QAccessible::queryAccessibleInterface(&fixture.Key(id));
        // Assistive tools see a Button carrying the same name.
        QCOMPARE(key->role(), QAccessible::Button);
        QCOMPARE(key->text(QAccessible::Name), name);
    }

    void closingWithoutAClickSavesTheRecords_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("close box") << false;
    }
    void closingWithoutAClickSavesTheRecords() {
        QFETCH(bool, escape);
        PictureFixture fixture;
        const int keyIndex = kKeyA - kFirstKeyButtonId;
        // A shortcut record for key A with the fields 7 and 0.
        g_keyAssignments[keyIndex] = {AssignShortcut, 7, 0};
        if (escape) {
            QTest::keyClick(&fixture.picture(), Qt::Key_Escape);
        } else {
            fixture.picture().close();
        }
        QVERIFY(!fixture.picture().isVisible());
        const QByteArray records = fixture.SavedRecords();
        // 1344 bytes hold 12-byte records for 112 keys.
        QCOMPARE(records.size(), 1344);
        // Key A's record is at 42 × 12 = 504, holding 2, 7 and 0 as little-endian 4-byte fields.
        QCOMPARE(records.mid(keyIndex * 12, 12), QByteArray("\2\0\0\0\7\0\0\0\0\0\0\0", 12));
    }
};

QTEST_MAIN(PictureDialogTest)
#include "picture_dialog_test.moc"
