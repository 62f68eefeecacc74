// The Firmware/Layout dialog against the simulated keyboard, driven by control id, with
// message boxes recorded and the worker's pauses skipped.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

#include "dialog_fixture.h"
#include "platform/settings_file.h"
#include "resources/catalogue.h"
#include "resources/ids/message_ids.h"

using namespace lumora;
using namespace lumora::test;

namespace {

// The code under which the simulated keyboard stores a Bluetooth image, read back through
// ImageSize.
constexpr std::uint8_t kBluetoothCode = 0x12;
// Its version 000102040a reads as 102040, above the simulated mainboard's 102030, so the automatic
// update takes it.
constexpr char kNewerMainboardImage[] = "segment2_000102044501a20a.bin";
// The code under which the simulated keyboard stores a mainboard image.
constexpr std::uint8_t kMainboardCode = 0x13;
// The simulated keyboard's versions, as the Version button shows them, before and
// after kNewerBluetoothImage is put in place.
constexpr char kVersions[] =
    "Firmware Version:\nBluetooth-0001020342540107\nMainboard-000102034501a20a";
constexpr char kUpdatedVersions[] =
    "Firmware Version:\nBluetooth-0001020442540107\nMainboard-000102034501a20a";
// The identity the simulated Bluetooth module reports once an update finishes; it equals
// kNewerBluetoothImage's identity, so the versions shown afterwards are kUpdatedVersions.
constexpr std::uint64_t kUpdatedBluetooth = 0x0001020442540107;
constexpr char kFinished[] = "100% update finished, exit within 3s";
// Reports 1 to 101 are the handshake, the ready poll, the version request and the
// transfer of kFirmwareImage (header, then blocks of 64 and 30 data reports, each with
// its trailer); this is the first report after the finish.
constexpr std::uint32_t kFirstReportAfterFinish = 102;
// The size whose transfer the report numbers above count; changing it moves
// kFirstReportAfterFinish.
constexpr int kFirmwareImage = 1500;
// One byte more than a firmware image needs.
constexpr int kLargeImage = 1'200'001;

// Builds options with both identities replaced, for the tests that show versions.
SimOptions WithIdentities(std::uint64_t bluetooth, std::uint64_t mainboard) {
    SimOptions options;
    options.bluetoothIdentity = bluetooth;
    options.mainboardIdentity = mainboard;
    return options;
}

// Acknowledgements slow enough to act while the image is on its way.
SimOptions SlowAcknowledgements() {
    SimOptions options;
    // Each answer is delayed by 20 ms, so a kSlowImage transfer runs long enough for the test to
    // act during it.
    options.latency = std::chrono::milliseconds(20);
    return options;
}
// 16 KiB, sent against slow acknowledgements, so that a close or an Escape lands during the
// transfer.
constexpr int kSlowImage = 16 * 1024;

// Escape as a real key press carries it: with its text.
void PressEscape(QWidget& widget) {
    QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_Escape, QStringLiteral("\x1b"),
                        Qt::NoModifier);
}

}  // namespace

class FirmwareDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the identities the simulated keyboard reports and the status the Version
    // button must end on; all bits set in both identities shows Unknown.
    void versionShowsTheIdentitiesAndReturnsToIdle_data() {
        QTest::addColumn<quint64>("bluetooth");
        QTest::addColumn<quint64>("mainboard");
        QTest::addColumn<QString>("shown");
        QTest::newRow("identities")
            << quint64{kSimBluetoothIdentity} << quint64{kSimMainboardIdentity}
            << "Firmware Version:\nBluetooth-0001020342540107\nMainboard-000102034501a20a";
        QTest::newRow("unknown") << ~quint64{0} << ~quint64{0} << "Firmware Version:Unknown";
    }
    void versionShowsTheIdentitiesAndReturnsToIdle() {
        QFETCH(quint64, bluetooth);
        QFETCH(quint64, mainboard);
        QFETCH(QString, shown);
        DialogFixture fixture(WithIdentities(bluetooth, mainboard));
        // A chosen image does not keep Update enabled past a Version.
        fixture.dialog().chooseImageFile = [&] {
            return fixture.WriteImage(kNewerBluetoothImage, 16);
        };
        QTest::mouseClick(&fixture.Button(kFile), Qt::LeftButton);
        // Choosing a file enables Update.
        QVERIFY(fixture.Button(kUpdate).isEnabled());
        QTest::mouseClick(&fixture.Button(kVersion), Qt::LeftButton);
        // File is disabled while the version request runs; QTRY_VERIFY then waits for Version to
        // be enabled again, which marks the end of the job.
        QVERIFY(!fixture.Button(kFile).isEnabled());
        QTRY_VERIFY(fixture.Button(kVersion).isEnabled());
        // The last status is the version text, or Unknown.
        QCOMPARE(fixture.statuses.last(), shown);
        QVERIFY(fixture.Button(kFile).isEnabled());
        QVERIFY(fixture.Button(kAutoUpdate).isEnabled());
        QVERIFY(!fixture.Button(kUpdate).isEnabled());
    }

    void aSingleVersionReportIsToldAndNeverMadeAnIdentity_data() {
        QTest::addColumn<int>("button");
        QTest::newRow("version") << kVersion;
        QTest::newRow("auto update") << kAutoUpdate;
    }
    void aSingleVersionReportIsToldAndNeverMadeAnIdentity() {
        QFETCH(int, button);
        SimOptions options;
        // The simulated keyboard answers the version request with only its first report.
        options.faults.oneVersionReport = true;
        DialogFixture fixture(options);
        // A newer Bluetooth image in the program folder gives the automatic update something it
        // could send; the checks below show that nothing is sent.
        fixture.WriteImage(kNewerBluetoothImage, 700);
        QTest::mouseClick(&fixture.Button(button), Qt::LeftButton);
        QTRY_COMPARE(fixture.boxes, QStringList{"The firmware versions cannot be shown: the "
                                                "keyboard sent only the first version report."});
        // No Bluetooth version is shown from the single report.
        QVERIFY(!fixture.statuses.join(u'\n').contains("Bluetooth-"));
        QCOMPARE(fixture.ImageSize(kBluetoothCode), 0u);
    }

    void updateSendsTheChosenImageAndCloses() {
        DialogFixture fixture;
        // At 1500 bytes the image is within the firmware limit, so no size question is asked.
        const QString path = fixture.WriteImage(kNewerBluetoothImage, 1500);
        fixture.ChooseAndUpdate(path);
        QTRY_VERIFY(!fixture.dialog().isVisible());
        QCOMPARE(fixture.ImageSize(kBluetoothCode), 1500u);
        QVERIFY(fixture.statuses.contains("File:\n<" + path + ">"));
        // 100.00% appears exactly once; it is followed by the finish text and the versions read
        // again.
        QCOMPARE(fixture.statuses.count("100.00%"), 1);
        QCOMPARE(fixture.statuses.mid(fixture.statuses.size() - 3),
                 QStringList({"100.00%", kFinished, kVersions}));
        QVERIFY(fixture.boxes.isEmpty());
    }

    // The bar and the warning show only while the image goes, whether it arrives or
    // not; the bar agrees with the status line's percentage.
    void theProgressBarShowsOnlyWhileTheImageGoes_data() {
        QTest::addColumn<quint32>("rejectBlock");
        // A value of 0 injects no rejection, so the image arrives.
        QTest::newRow("arrives") << 0u;
        QTest::newRow("rejected block") << 2u;
    }
    void theProgressBarShowsOnlyWhileTheImageGoes() {
        QFETCH(quint32, rejectBlock);
        SimOptions options;
        options.faults.rejectBlock = rejectBlock;
        DialogFixture fixture(options);
        auto* bar = FindControlAs<QProgressBar>(fixture.dialog(), kProgressBar);
        QWidget* warning = FindControl(fixture.dialog(), kUnplugWarning);
        QCOMPARE(bar->accessibleName(), LoadString(kMessageProgressBarName));
        QCOMPARE(warning->property("text").toString(), LoadString(kMessageDoNotUnplug));
        struct Seen {
            QString status;
            bool barShown, warningShown;
            int value;
        };
        QList<Seen> seen;
        QObject::connect(&fixture.dialog(), &CFirmware::statusShown, [&](const QString& text) {
            // Each status is recorded together with what the bar and the warning show at that
            // moment and the bar's value.
            seen << Seen{text, !bar->isHidden(), !warning->isHidden(), bar->value()};
        });
        QVERIFY(bar->isHidden() && warning->isHidden());
        fixture.ChooseAndUpdate(fixture.WriteImage(kNewerBluetoothImage, 3000));
        // The wait ends either way: an image that arrives closes the dialog, and a rejected block
        // enables File again.
        QTRY_VERIFY(!fixture.dialog().isVisible() || fixture.Button(kFile).isEnabled());
        const auto percentages =
            std::ranges::count_if(seen, [](const Seen& s) { return s.status.endsWith(u'%'); });
        QVERIFY(percentages > 0);
        for (const Seen& s : seen) {
            if (s.status.endsWith(u'%')) {
                QVERIFY2(s.barShown && s.warningShown, qPrintable(s.status));
                // The bar holds the status percentage truncated to a whole number; for example,
                // 46.88% gives 46.
                QCOMPARE(s.value, static_cast<int>(s.status.chopped(1).toFloat()));
            }
        }
        // The last status, the finish or the error, shows with both the bar and the warning
        // hidden.
        QVERIFY(!seen.last().barShown && !seen.last().warningShown);
    }

    // After a finished update the dialog waits for the keyboard to answer again and
    // shows its versions, or that it did not come back, and then closes; the pauses
    // are the wait's 40 seconds at most and the close's 3.
    void aFinishedUpdateShowsTheNewVersionsBeforeClosing_data() {
        QTest::addColumn<int>("button");
        // 0 leaves the keyboard plugged in; kFirstReportAfterFinish unplugs it just after the
        // transfer, so it never answers again.
        QTest::addColumn<quint32>("unplugAfter");
        QTest::addColumn<QString>("shown");
        QTest::newRow("update") << kUpdate << 0u << QString(kUpdatedVersions);
        QTest::newRow("auto update") << kAutoUpdate << 0u << QString(kUpdatedVersions);
        QTest::newRow("keyboard not back")
            << kUpdate << kFirstReportAfterFinish
            << QString(
                   "The keyboard did not answer again within 40 seconds after the update, so "
                   "its new version cannot be shown.");
    }
    void aFinishedUpdateShowsTheNewVersionsBeforeClosing() {
        QFETCH(int, button);
        QFETCH(quint32, unplugAfter);
        QFETCH(QString, shown);
        SimOptions options;
        options.bluetoothAfterUpdate = kUpdatedBluetooth;
        options.faults.unplugAfter = unplugAfter;
        DialogFixture fixture(options);
        std::chrono::milliseconds paused{0};
        // The pauses are added up instead of waited out, so the 40-second wait and the 3-second
        // close cost no time.
        fixture.dialog().pause = [&paused](std::chrono::milliseconds pause) {
            paused += pause;
            return true;
        };
        QList<bool> shownAtStatuses;
        // Records whether the dialog was still visible at each status.
        QObject::connect(&fixture.dialog(), &CFirmware::statusShown,
                         [&] { shownAtStatuses << fixture.dialog().isVisible(); });
        const QString path = fixture.WriteImage(kNewerBluetoothImage, kFirmwareImage);
        if (button == kUpdate) {
            fixture.ChooseAndUpdate(path);
        } else {
            QTest::mouseClick(&fixture.Button(kAutoUpdate), Qt::LeftButton);
        }
        QTRY_VERIFY(!fixture.dialog().isVisible());
        QCOMPARE(fixture.ImageSize(kBluetoothCode), std::size_t{kFirmwareImage});
        // From the finish text on, only the versions or the text saying the keyboard did not come
        // back follow.
        QCOMPARE(fixture.statuses.mid(fixture.statuses.indexOf(kFinished)),
                 QStringList({kFinished, shown}));
        // The last status was shown before the dialog closed.
        QVERIFY(shownAtStatuses.last());
        QVERIFY(fixture.boxes.isEmpty());
        QCOMPARE(fixture.programEnds, 1);
        // The pauses never exceed 43 seconds, at most 40 waiting for the keyboard plus 3 before
        // closing; when the keyboard never comes back, the full 43 are paused.
        QVERIFY(paused <= std::chrono::seconds(43));
        if (unplugAfter != 0) {
            QCOMPARE(paused, std::chrono::seconds(43));
        }
    }

    // The folder of any chosen file, even one File refuses, is where the next File
    // starts; a cancelled choice keeps it.
    void theChosenFilesFolderIsKeptInAppIni() {
        DialogFixture fixture;
        // An images folder under the simulated folder holds the chosen file.
        QVERIFY(QDir(fixture.sim().folder()).mkdir("images"));
        const QString images = fixture.sim().folder() + "/images";
        // notes.txt is not an image name; its folder is still expected to be kept.
        fixture.dialog().chooseImageFile = [&] { return images + "/notes.txt"; };
        QTest::mouseClick(&fixture.Button(kFile), Qt::LeftButton);
        // An empty path is a cancelled choice, which must leave the kept folder unchanged.
        fixture.dialog().chooseImageFile = [] { return QString(); };
        QTest::mouseClick(&fixture.Button(kFile), Qt::LeftButton);
        // The folder is read back from the application's settings, under the section firmware and
        // the key imageFolder.
        QCOMPARE(
            QString::fromStdString(SettingsFile::App().GetString("firmware", "imageFolder", "")),
            images);
    }

    void aRejectedBlockShowsTheBoxAndReturnsToIdle() {
        SimOptions options;
        // The second block is rejected after the first has gone through.
        options.faults.rejectBlock = 2;
        DialogFixture fixture(options);
        fixture.ChooseAndUpdate(fixture.WriteImage(kNewerBluetoothImage, 3000));
        QTRY_COMPARE(fixture.boxes, QStringList{"Program error, please try again"});
        // On failure the dialog stays open, the status shows the same text as the box, and 100.00%
        // is never shown.
        QVERIFY(fixture.dialog().isVisible());
        QTRY_VERIFY(fixture.Button(kFile).isEnabled());
        QCOMPARE(fixture.statuses.last(), "Program error, please try again");
        QVERIFY(!fixture.statuses.contains("100.00%"));
        QCOMPARE(fixture.ImageSize(kBluetoothCode), 0u);
    }

    void closingMidTransferStopsItBeforeTakingLeave() {
        // Slow acknowledgements keep the transfer running for many seconds.
        SimOptions options;
        options.latency = std::chrono::milliseconds(200);
        DialogFixture fixture(options);
        // Every byte of the image is kImageByte, 0xa5, which is how its data reports are told
        // apart in the sent list below.
        fixture.ChooseAndUpdate(fixture.WriteImage(kNewerBluetoothImage, 64 * 1024));
        QTRY_VERIFY(!fixture.statuses.isEmpty() && fixture.statuses.last().endsWith(u'%'));
        // Answers the stop question yes, so the close stops the transfer.
        fixture.AnswerQuestions(true);
        fixture.dialog().close();
        QTRY_VERIFY(!fixture.dialog().isVisible());
        QCOMPARE(fixture.ImageSize(kBluetoothCode), 0u);
        // Every report of the image went before the dialog's own handshake, and the
        // leave came after it (patterns match whole lines).
        const QStringList sent = fixture.sim().TakeSentReports();
        // indexOf returns -1 when nothing matches, hence the checks for a positive index; the
        // leave is the report starting 01 0f.
        const qsizetype firstImage = sent.indexOf(QRegularExpression("01 a5 a5.*"));
        QVERIFY(firstImage > 0);
        const qsizetype handshake = sent.indexOf(QRegularExpression("01 01 .*"), firstImage);
        QVERIFY(handshake > 0);
        QVERIFY(sent.lastIndexOf(QRegularExpression("01 a5 a5.*")) < handshake);
        QVERIFY(sent.indexOf(QRegularExpression("01 0f .*"), handshake) > handshake);
    }

    // Escape and the close box (where Alt+F4 lands too) mid-transfer ask; the
    // answer decides, and either way nothing ends without a word.
    void closingMidTransferAsksAndOnlyAStopEndsIt_data() {
        QTest::addColumn<bool>("escape");
        QTest::addColumn<bool>("stop");
        QTest::newRow("Escape, go on") << true << false;
        QTest::newRow("close box, go on") << false << false;
        QTest::newRow("Escape, stop") << true << true;
        QTest::newRow("close box, stop") << false << true;
    }
    void closingMidTransferAsksAndOnlyAStopEndsIt() {
        QFETCH(bool, escape);
        QFETCH(bool, stop);
        DialogFixture fixture(SlowAcknowledgements());
        // The hook answers the stop question with the row's stop value.
        fixture.AnswerQuestions(stop);
        fixture.ChooseAndUpdate(fixture.WriteImage(kNewerBluetoothImage, kSlowImage));
        QTRY_VERIFY(!fixture.statuses.isEmpty() && fixture.statuses.last().endsWith(u'%'));
        if (escape) {
            PressEscape(fixture.dialog());
        } else {
            fixture.dialog().close();
        }
        // The timeout is generous because a go-on row must wait for the whole slow image.
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.dialog().isVisible(), 20000);
        QCOMPARE(fixture.programEnds, 1);
        QCOMPARE(fixture.boxes.first(), LoadString(kMessageStopQuestion));
        // Every box appears while the dialog is still visible.
        QCOMPARE(fixture.shownAtBoxes, QList<bool>(fixture.boxes.size(), true));
        if (stop) {
            QCOMPARE(fixture.boxes.size(), 2);
            // With stop, a second box tells at which block the update stopped and what the user
            // must do.
            QVERIFY(QRegularExpression("The update was stopped at block \\d+: the Bluetooth module "
                                       "was not updated .* Unplug the keyboard, plug it in again")
                        .match(fixture.boxes[1])
                        .hasMatch());
            QCOMPARE(fixture.ImageSize(kBluetoothCode), 0u);
        } else {
            QCOMPARE(fixture.boxes.size(), 1);
            // Going on sends the whole image and finishes normally.
            QCOMPARE(fixture.ImageSize(kBluetoothCode), std::size_t{kSlowImage});
            QVERIFY(fixture.statuses.contains(kFinished));
        }
    }

    // The real question: the transfer goes on while it is open, Go on is the default
    // button, so Enter goes on, and the whole image arrives.
    void theStopQuestionGoesOnByDefaultWhileTheTransferRuns() {
        DialogFixture fixture(SlowAcknowledgements());
        fixture.ChooseAndUpdate(fixture.WriteImage(kNewerBluetoothImage, kSlowImage));
        QTRY_VERIFY(!fixture.statuses.isEmpty() && fixture.statuses.last().endsWith(u'%'));
        // Removing the hook lets a real QMessageBox open for the stop question.
        SetMessageBoxHook({});
        QString defaultButton;
        bool progressedWhileOpen = false;
        // The single-shot timer runs inside the event loop of the box that PressEscape opens.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            defaultButton = box->defaultButton()->text();
            const QString shown = fixture.statuses.last();
            // Waits, while the box is open, for a new status, which shows that the transfer goes
            // on.
            QTRY_VERIFY(fixture.statuses.last() != shown);
            progressedWhileOpen = true;
            // Return presses the default button.
            QTest::keyClick(box, Qt::Key_Return, Qt::NoModifier);
        });
        PressEscape(fixture.dialog());
        // Restores the recording hook once PressEscape returns, for any box shown after the
        // question.
        fixture.AnswerQuestions(false);
        QCOMPARE(defaultButton, LoadString(kMessageGoOnButton));
        QVERIFY(progressedWhileOpen);
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.dialog().isVisible(), 20000);
        QCOMPARE(fixture.ImageSize(kBluetoothCode), std::size_t{kSlowImage});
        QCOMPARE(fixture.programEnds, 1);
    }

    void closingTakesLeaveThenEndsTheProgram() {
        DialogFixture fixture;
        // The reports sent while the dialog opened are taken here, so that the last report checked
        // below comes from closing.
        fixture.sim().TakeSentReports();
        fixture.dialog().close();
        QCOMPARE(fixture.programEnds, 1);
        // Closing while idle asks nothing: the last report starts 01 0f, and the program is asked
        // to end once.
        QVERIFY(fixture.sim().TakeSentReports().last().startsWith("01 0f "));
    }

    void autoUpdateSendsTheNewerImageAndTellsTheRest() {
        DialogFixture fixture;
        fixture.WriteImage(kNewerBluetoothImage, 700);
        // The mainboard image has the mainboard's own version, so it is reported as the latest
        // instead of being sent.
        fixture.WriteImage(kSameMainboardImage, 700);
        QTest::mouseClick(&fixture.Button(kAutoUpdate), Qt::LeftButton);
        QTRY_VERIFY(!fixture.dialog().isVisible());
        QCOMPARE(fixture.boxes, QStringList{"Mainboard is the latest version"});
        QCOMPARE(fixture.ImageSize(kBluetoothCode), 700u);
        QVERIFY(fixture.statuses.contains(kFinished));
    }

    void aLargeImageIsSentOnlyAfterAskingAndNotOnNo() {
        DialogFixture fixture;
        const QString path = fixture.WriteImage(kNewerBluetoothImage, kLargeImage);
        // Update with a large image asks first; the hook answers no, so nothing is sent.
        fixture.ChooseAndUpdate(path);
        // The test's hook answers every question no.
        QCOMPARE(fixture.boxes,
                 QStringList{"The image " + path +
                             " is 1200001 bytes, larger than any firmware image of this "
                             "keyboard (at most 1200000 bytes). Sending it takes about 2 minutes, "
                             "during which the keyboard "
                             "cannot be used. Send it?"});
        // No job started: the actions stay enabled and the keyboard got nothing.
        QVERIFY(fixture.Button(kUpdate).isEnabled());
        // No checking status appears, so the job never started.
        QVERIFY(!fixture.statuses.contains(LoadString(kMessageChecking)));
        QCOMPARE(fixture.ImageSize(kBluetoothCode), 0u);
    }

    // The real box: two named buttons, neither the default, so Enter answers nothing;
    // Escape answers no.
    void theLargeImageQuestionHasNoDefaultAnswer() {
        DialogFixture fixture;
        SetMessageBoxHook({});
        QStringList buttons;
        bool anyDefault = true;
        bool openAfterEnter = false;
        // The timer fires in the first event loop that runs, which is the large-image box's own.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            anyDefault = box->defaultButton() != nullptr;
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
                // Each button is also checked for being a default one.
                anyDefault |= qobject_cast<QPushButton*>(button)->isDefault();
            }
            QTest::keyClick(box, Qt::Key_Return);
            // Enter leaves the box open because no button is the default.
            openAfterEnter = box->isVisible();
            // Escape then answers no.
            QTest::keyClick(box, Qt::Key_Escape);
        });
        fixture.ChooseAndUpdate(fixture.WriteImage(kNewerBluetoothImage, kLargeImage));
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"Do not send", "Send"}));
        QVERIFY(!anyDefault);
        QVERIFY(openAfterEnter);
        QVERIFY(fixture.Button(kUpdate).isEnabled());
        QCOMPARE(fixture.ImageSize(kBluetoothCode), 0u);
    }

    void autoUpdateSkipsALargeImageAndSaysSo() {
        DialogFixture fixture;
        const QString large = fixture.WriteImage(kNewerBluetoothImage, kLargeImage);
        // The mainboard image is 700 bytes, so only the Bluetooth image is over the limit.
        fixture.WriteImage(kNewerMainboardImage, 700);
        QTest::mouseClick(&fixture.Button(kAutoUpdate), Qt::LeftButton);
        QTRY_VERIFY(!fixture.dialog().isVisible());
        // The box names only the file, not its full path, unlike the question asked by File and
        // Update.
        QCOMPARE(fixture.boxes,
                 QStringList{"The image " + QFileInfo(large).fileName() +
                             " is larger than 1200000 bytes; the automatic update skips it. File "
                             "and Update send it after asking."});
        QCOMPARE(fixture.ImageSize(kBluetoothCode), 0u);
        QCOMPARE(fixture.ImageSize(kMainboardCode), 700u);
    }

    void renameChecksTheName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("box");
        QTest::newRow("empty") << ""
                               << "Input device's name";
        // The limit is 16; the six Chinese characters in the next row are 18 UTF-8 bytes, so they
        // are refused although they are only six characters.
        QTest::newRow("17 characters") << "ABCDEFGHIJKLMNOPQ"
                                       << "Length can't over 16";
        QTest::newRow("over 16 bytes")
            << QString::fromUtf8("键盘键盘键盘") << "Length can't over 16";
        // Positions count from 1: the line break is the third character.
        QTest::newRow("line break") << "AB\nCD"
                                    << "Error character, position:3";
        QTest::newRow("control character") << "A\x01"
                                           << "Error character, position:2";
        QTest::newRow("16 characters") << "ABCDEFGHIJKLMNOP"
                                       << "";
    }
    void renameChecksTheName() {
        QFETCH(QString, name);
        QFETCH(QString, box);
        DialogFixture fixture;
        FindControlAs<QLineEdit>(fixture.dialog(), kNameEdit)->setText(name);
        fixture.Button(kRenameOk).click();
        if (!box.isEmpty()) {
            // A refused name sends nothing: the link's device name stays empty and File stays
            // enabled.
            QCOMPARE(fixture.boxes, QStringList{box});
            QCOMPARE(fixture.sim().link().deviceName(), DeviceName{});
            QVERIFY(fixture.Button(kFile).isEnabled());
            return;
        }
        QTRY_VERIFY(fixture.statuses.contains("Rename successfully"));
        const auto stored = fixture.keyboard().Name();
        // The first 16 bytes of the stored name equal the 16-character name's UTF-8 bytes.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(stored.data()), 16), name.toUtf8());
    }
};

// Built with widgets, QTEST_MAIN creates the QApplication that the dialog needs.
QTEST_MAIN(FirmwareDialogTest)
#include "firmware_dialog_test.moc"
