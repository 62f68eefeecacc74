// The layout half of the Firmware/Layout dialog: restoring the saved state, the
// layout list, OK and the upload, against the simulated keyboard.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include "device/report_frame.h"
#include "dialog_fixture.h"
#include "firmware/layout_upload.h"
#include "keymap/key_map_store.h"
#include "keymap/layout_config.h"
#include "keymap/layout_image.h"
#include "keymap/layout_names.h"
#include "keymap/picture/mul_key_layout.h"
#include "platform/binary_file.h"
#include "platform/program_folder.h"
#include "platform/settings_file.h"
#include "resources/catalogue.h"

using namespace lumora;
using namespace lumora::test;

namespace {

// Index of the key that the media assignment goes on, used with g_keyAssignments, g_keyPayloads
// and g_payloadLengths.
constexpr int kKeyA = 42;
// Key codes looked up in the layout image: the right edge of the first key is the left edge of the
// second, and selecting a layout moves that shared edge.
constexpr std::uint8_t kLeftShiftCode = 0xE1;
constexpr std::uint8_t kKey55Code = 0x64;

// Both lookups dereference the result directly, so the control with that id must exist in the
// dialog.
QComboBox& Layouts(DialogFixture& fixture) {
    return *FindControlAs<QComboBox>(fixture.dialog(), kLayoutList);
}

QLineEdit& NameEdit(DialogFixture& fixture) {
    return *FindControlAs<QLineEdit>(fixture.dialog(), kNameEdit);
}

// Changing the list's index is what rewrites the layout image, as
// selectionRewritesCodesAndTheLeftShiftEdge shows.
void Select(DialogFixture& fixture, const char* layout) {
    Layouts(fixture).setCurrentIndex(LayoutIndexOf(layout));
}

// The zone of the first key with this code, as the image holds it.
KeyZone ImageZone(std::uint8_t code) {
    // Zones are read again on every call so the result matches the image after the latest
    // selection.
    const KeyZones zones = ReadZones(g_layoutImage);
    // FindKeyByCode gives a key index, and g_keySlot maps that index to the key's slot in the zone
    // table.
    return zones[g_keySlot[FindKeyByCode(g_keySlot, zones, code)]];
}

// The codes of the side-panel keys that "Germany_V1" exchanges, by key index.
std::vector<int> GermanKeyCodes() {
    const KeyZones zones = ReadZones(g_layoutImage);
    std::vector<int> codes;
    // Germany_V1 changes at least one code among these seven key indices, and Germany_V2 leaves
    // them as they were under France.
    for (int key : {83, 84, 88, 89, 90, 95, 96}) {
        codes.push_back(zones[g_keySlot[key]].code);
    }
    return codes;
}

// True when no key holds payload bytes, that is, when no assignments are loaded.
bool NoPayloads() {
    return std::ranges::all_of(g_payloadLengths, [](std::uint8_t length) { return length == 0; });
}

// A media assignment on key A, as the media page makes it.
void AssignMediaToKeyA() {
    // Key A gets one payload byte, 12; the restore test checks that length 1 and byte 12 come
    // back.
    g_keyAssignments[kKeyA] = {AssignMedia, 7, 0};
    g_keyPayloads[kKeyA][0] = 12;
    g_payloadLengths[kKeyA] = 1;
}

// The rename command's trace line without its first two characters, so it compares equal to the
// entries TakeSentReports returns.
bool SentRename(const QStringList& sent) {
    return sent.contains(
        QString::fromStdString(WireTrace::FormatLine(' ', RenameCommand()).substr(2)));
}

}  // namespace

class LayoutHalfTest : public QObject {
    Q_OBJECT

private slots:
    // With no saved files, France is shown out of 12 layouts, the name is empty, the entry count
    // is 0, and the shared key edge sits at 582 with the second key ending at 1006.
    void firstOpeningWithoutFilesShowsFranceAndNoAssignments() {
        DialogFixture fixture;
        QCOMPARE(Layouts(fixture).currentText(), QString("France"));
        QCOMPARE(Layouts(fixture).count(), 12);
        QVERIFY(NameEdit(fixture).text().isEmpty());
        QVERIFY(NoPayloads());
        QCOMPARE(g_layoutImage[kEntryCountOffset], 0);
        QCOMPARE(ImageZone(kLeftShiftCode).right, 582);
        QCOMPARE(ImageZone(kKey55Code).left, 582);
        QCOMPARE(ImageZone(kKey55Code).right, 1006);
    }

    // Index 12 is one past the last of the 12 entries, so the dialog falls back to France.
    void storedLayoutOutsideTheListOpensFrance() {
        DialogFixture fixture;
        // Written before Reopen so the reopened dialog reads it.
        SettingsFile::App().WriteString("config", "comboSel", "12");
        fixture.Reopen();
        QCOMPARE(Layouts(fixture).currentText(), QString("France"));
    }

    void selectionRewritesCodesAndTheLeftShiftEdge() {
        DialogFixture fixture;
        // Captured under France, the layout selected on the first opening.
        const std::vector<int> usageCodes = GermanKeyCodes();
        Select(fixture, "USA");
        // USA moves the shared edge from 582 to 1005, and Czech moves it back.
        QCOMPARE(ImageZone(kLeftShiftCode).right, 1005);
        QCOMPARE(ImageZone(kKey55Code).left, 1005);
        Select(fixture, "Czech");
        QCOMPARE(ImageZone(kLeftShiftCode).right, 582);
        QCOMPARE(ImageZone(kKey55Code).left, 582);
        QCOMPARE(ImageZone(kKey55Code).right, 1006);
        Select(fixture, "Germany_V1");
        QVERIFY(GermanKeyCodes() != usageCodes);
        Select(fixture, "Germany_V2");
        QVERIFY(GermanKeyCodes() == usageCodes);
    }

    // Names over the limit are cut: the 19 typed characters "Ward 7 keyboard 123" are stored as
    // the first 16, "Ward 7 keyboard " with its trailing space.
    void okUploadsNameLayoutAndAssignmentsThenCloses_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("no name") << ""
                                 << "";
        QTest::newRow("19 characters") << "Ward 7 keyboard 123"
                                       << "Ward 7 keyboard ";
    }
    void okUploadsNameLayoutAndAssignmentsThenCloses() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        DialogFixture fixture;
        AssignMediaToKeyA();
        Select(fixture, "USA");
        NameEdit(fixture).setText(typed);
        // Discards earlier reports so the rename check below sees only what OK sent.
        fixture.sim().TakeSentReports();
        QTest::mouseClick(&fixture.Button(kLayoutOk), Qt::LeftButton);
        // OK is disabled as soon as it is clicked; the upload then runs while QTRY keeps the event
        // loop turning.
        QVERIFY(!fixture.Button(kLayoutOk).isEnabled());
        QTRY_VERIFY(!fixture.dialog().isVisible());
        QCOMPARE(fixture.statuses.last(), QString("100% update finished, exit within 3s"));
        QVERIFY(fixture.boxes.isEmpty());
        // The stored length byte equals the kept name's length, so 0 or 16.
        QCOMPARE(g_layoutImage[kNameLengthOffset], stored.size());
        QCOMPARE(QString::fromStdString(ImageDeviceName(g_layoutImage)), stored);
        // A rename command goes out only when the stored name isn't empty.
        QCOMPARE(SentRename(fixture.sim().TakeSentReports()), !stored.isEmpty());
        // The keyboard, the in-memory image and the kImageSize-byte file in the program folder all
        // hold the same bytes.
        const std::vector<std::uint8_t> received = fixture.keyboard().Image(CMD_LAYOUT_UPLOAD);
        QVERIFY(std::ranges::equal(received, g_layoutImage));
        LayoutImage file{};
        QCOMPARE(ReadFileInto(ProgramFile(kImageFileName), file), kImageSize);
        QVERIFY(file == g_layoutImage);
        QCOMPARE(SettingsFile::App().GetInt("config", "comboSel", -1), LayoutIndexOf("USA"));
        // The single media assignment on key A makes the entry count 1.
        QCOMPARE(g_layoutImage[kEntryCountOffset], 1);
    }

    void nextOpeningRestoresLayoutNameAndAssignments() {
        DialogFixture fixture;
        AssignMediaToKeyA();
        Select(fixture, "Germany_V1");
        NameEdit(fixture).setText("Ward 7");
        QTest::mouseClick(&fixture.Button(kLayoutOk), Qt::LeftButton);
        QTRY_VERIFY(!fixture.dialog().isVisible());
        // Clearing key A in memory before reopening shows that the assignment comes back from the
        // saved state and isn't simply left over in memory.
        ClearKeyAssignment(kKeyA);
        fixture.Reopen();
        QCOMPARE(Layouts(fixture).currentText(), QString("Germany_V1"));
        QCOMPARE(NameEdit(fixture).text(), QString("Ward 7"));
        QCOMPARE(g_payloadLengths[kKeyA], 1);
        QCOMPARE(g_keyPayloads[kKeyA][0], 12);
    }

    void assignmentsThatDoNotFitAreRefusedWithNothingSent() {
        DialogFixture fixture;
        // Every key filled to kPayloadCapacity is more than fits, so OK shows the
        // too-many-characters box, sends nothing, writes no layout_config.bin, and leaves OK
        // enabled.
        for (int key = 0; key < kKeyCount; ++key) {
            g_keyAssignments[key] = {AssignCustomText, 0, 0};
            g_payloadLengths[key] = kPayloadCapacity;
        }
        fixture.sim().TakeSentReports();
        QTest::mouseClick(&fixture.Button(kLayoutOk), Qt::LeftButton);
        QCOMPARE(fixture.boxes, QStringList{LoadString(kMessageTooManyCharacters)});
        QVERIFY(fixture.sim().TakeSentReports().isEmpty());
        QVERIFY(fixture.Button(kLayoutOk).isEnabled());
        QVERIFY(!QFile::exists(fixture.sim().folder() + "/layout_config.bin"));
    }

    void unprintableNameIsRefusedWithNothingSent() {
        DialogFixture fixture;
        NameEdit(fixture).setText("AB\nCD");
        fixture.sim().TakeSentReports();
        QTest::mouseClick(&fixture.Button(kLayoutOk), Qt::LeftButton);
        // The newline is the third character of "AB\nCD", and the message counts positions from 1.
        QCOMPARE(fixture.boxes, QStringList{"Error character, position:3"});
        QVERIFY(fixture.sim().TakeSentReports().isEmpty());
        QVERIFY(fixture.Button(kLayoutOk).isEnabled());
    }

    void mainboardOfAnotherTypeGetsNoLayout() {
        SimOptions options;
        options.mainboardIdentity = 0x000102034502a20a;
        DialogFixture fixture(options);
        QTest::mouseClick(&fixture.Button(kLayoutOk), Qt::LeftButton);
        // The type check gives its box only after the keyboard answers, hence QTRY; the dialog
        // stays open and OK comes back enabled.
        QTRY_COMPARE(fixture.boxes, QStringList{LoadString(kMessageTypeMismatch)});
        QVERIFY(fixture.keyboard().Image(CMD_LAYOUT_UPLOAD).empty());
        QVERIFY(fixture.dialog().isVisible());
        QTRY_VERIFY(fixture.Button(kLayoutOk).isEnabled());
    }

    void unwritableLayoutFileIsToldAndNothingIsSent() {
        DialogFixture fixture;
        // A directory at the file's path makes the file unwritable, and that error comes before
        // any upload.
        QDir(fixture.sim().folder()).mkdir("layout_config.bin");
        QTest::mouseClick(&fixture.Button(kLayoutOk), Qt::LeftButton);
        QTRY_COMPARE(fixture.boxes.size(), 1);
        QVERIFY(fixture.boxes.first().startsWith("The layout file"));
        QVERIFY(fixture.keyboard().Image(CMD_LAYOUT_UPLOAD).empty());
    }

    // The rename button also ends in a full layout upload carrying the new name.
    void renameIsFollowedByTheLayoutUpload() {
        DialogFixture fixture;
        NameEdit(fixture).setText("Ward 9");
        fixture.Button(kRenameOk).click();
        QTRY_VERIFY(!fixture.dialog().isVisible());
        QVERIFY(fixture.statuses.contains("Rename successfully"));
        QCOMPARE(QString::fromStdString(ImageDeviceName(g_layoutImage)), QString("Ward 9"));
        QVERIFY(std::ranges::equal(fixture.keyboard().Image(CMD_LAYOUT_UPLOAD), g_layoutImage));
    }

    void configOpensThePictureInTheSelectedLayoutWithNoKeySelected() {
        DialogFixture fixture;
        Select(fixture, "USA");
        // Non-zero beforehand, so the zero checks inside the timer show that Config clears both.
        g_selectedKeyId = 1467;
        g_previousKeyId = 1466;
        int shownLayout = -1;
        // A zero-delay timer fires inside the modal picture's event loop, which the Config click
        // starts; the timer checks the picture and closes it so mouseClick can return.
        QTimer::singleShot(0, [&] {
            auto* picture = qobject_cast<CMulKeyLayout*>(QApplication::activeModalWidget());
            QVERIFY(picture != nullptr);
            shownLayout = picture->m_layoutIndex;
            QCOMPARE(g_selectedKeyId, 0);
            QCOMPARE(g_previousKeyId, 0);
            picture->close();
        });
        QTest::mouseClick(&fixture.Button(kConfig), Qt::LeftButton);
        QCOMPARE(shownLayout, LayoutIndexOf("USA"));
        // Config also writes bt_info.bin into the simulated keyboard's folder.
        QVERIFY(QFile::exists(fixture.sim().folder() + "/bt_info.bin"));
    }

    // The assignment globals outlive each fixture, so they are reset after every test; without
    // this, full-capacity payloads from one test would reach the next.
    void cleanup() {
        g_keyAssignments = {};
        g_payloadLengths = {};
        g_keyPayloads = {};
    }
};

QTEST_MAIN(LayoutHalfTest)
#include "layout_half_test.moc"
