// The keyboard picture as Config opens it, driven by key id: the shape of left Shift
// per layout, selection and its highlight, legend colours and the saving on close.
// What the tests look at is what the window shows (the platform's grab of it).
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

using namespace lumora;

namespace {

constexpr int kFirstKey = 1425;  // key index 0
constexpr int kKeyA = 1467;      // key index 42
constexpr int kPrintKey = 1507;  // "Prt Sc\nSys Rq" in USA
constexpr int kLeftShift = 1479;
constexpr int kKey55 = 1480;
constexpr int kKeyZ = 1481;
constexpr int kLeftCtrl = 1492;  // below left Shift, from the same left edge
constexpr int kPlaceholder = 1536;

// A picture opened as Config opens it, over an empty key map and an empty program
// folder, with every caption it would hand to the tab host.
class PictureFixture {
public:
    explicit PictureFixture(const char* layout = "USA") {
        SetProgramFolderOverride(m_folder.path().toStdString());
        g_keyAssignments = {};
        g_selectedKeyId = 0;
        g_previousKeyId = 0;
        m_picture.m_layoutIndex = LayoutIndexOf(layout);
        m_picture.openTabHost = [this](CMulKeyLayout&, const QString& caption) {
            captions << caption;
        };
        m_picture.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_picture));
    }
    ~PictureFixture() { SetProgramFolderOverride({}); }

    CMulKeyLayout& picture() { return m_picture; }
    QWidget& Key(int id) { return *FindControl(m_picture, id); }
    void Click(int id) { QTest::mouseClick(&Key(id), Qt::LeftButton); }

    // The key as the window shows it now.
    QImage Shown(int id) {
        QWidget& key = Key(id);
        const QPoint at = key.mapTo(&m_picture, QPoint(0, 0));
        return m_picture.screen()
            ->grabWindow(m_picture.winId(), at.x(), at.y(), key.width(), key.height())
            .toImage();
    }
    // The top of the key's face, above its legend.
    bool ShownTeal(int id) {
        const QColor top = Shown(id).pixelColor(Key(id).width() / 2, 2);
        return top.red() < 60 && top.blue() > 150;
    }
    QByteArray SavedRecords() const {
        QFile file(m_folder.filePath(QStringLiteral("bt_info.bin")));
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
        QVERIFY(DialogScale(fixture.picture()) < 1.0);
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
        QCOMPARE(shift.left(), fixture.Key(kLeftCtrl).x());
        QCOMPARE(shift.top(), z.top());
        QCOMPARE(shift.height(), z.height());
        if (key55Shown) {
            QCOMPARE(shift.left() + shift.width(), z.left() - z.width() - 12);
            QVERIFY(shift.right() < key55.left());
        } else {
            QCOMPARE(shift.left() + shift.width(), z.left() - 6);
        }
    }

    void disabledKeyDoesNothing_data() {
        QTest::addColumn<int>("id");
        QTest::newRow("Fn") << 1497;
        QTest::newRow("Touch Pad") << 1506;
    }
    void disabledKeyDoesNothing() {
        QFETCH(int, id);
        PictureFixture fixture;
        fixture.Click(id);
        QCOMPARE(g_selectedKeyId, 0);
        QVERIFY(fixture.captions.isEmpty());
        QVERIFY(!fixture.Key(kPlaceholder).isVisible());
    }

    void clickingAnotherKeyMovesTheHighlight() {
        PictureFixture fixture;
        fixture.Click(kKeyA);
        QCOMPARE(fixture.captions, QStringList{"Current Custom Button:A"});
        QTRY_VERIFY(fixture.ShownTeal(kKeyA));

        fixture.Click(kPrintKey);
        QCOMPARE(g_selectedKeyId, kPrintKey);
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
        QCOMPARE(CountNear(fixture.Shown(kKeyA), kRed), 0);
        g_keyAssignments[keyIndex].kind = AssignMedia;
        fixture.picture().RepaintKey(kKeyA);
        QTRY_VERIFY(CountNear(fixture.Shown(kKeyA), kRed) > 5);
        ClearKeyAssignment(keyIndex);
        fixture.picture().RepaintKey(kKeyA);
        QTRY_COMPARE(CountNear(fixture.Shown(kKeyA), kRed), 0);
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
        g_keyAssignments[keyIndex] = {AssignShortcut, 7, 0};
        if (escape) {
            QTest::keyClick(&fixture.picture(), Qt::Key_Escape);
        } else {
            fixture.picture().close();
        }
        QVERIFY(!fixture.picture().isVisible());
        const QByteArray records = fixture.SavedRecords();
        QCOMPARE(records.size(), 1344);
        QCOMPARE(records.mid(keyIndex * 12, 12), QByteArray("\2\0\0\0\7\0\0\0\0\0\0\0", 12));
    }
};

QTEST_MAIN(PictureDialogTest)
#include "picture_dialog_test.moc"
