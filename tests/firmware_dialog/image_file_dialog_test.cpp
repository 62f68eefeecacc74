// Where the File button's open dialog starts and which files it offers.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "firmware/dialog/image_file_dialog.h"
#include "platform/program_folder.h"
#include "platform/settings_file.h"
#include "resources/catalogue.h"

// Registers Language as a metatype so QTest::addColumn<Language> can carry it in data rows.
Q_DECLARE_METATYPE(lumora::Language)

namespace lumora {

class ImageFileDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test; m_folder is one temporary directory created with the test object and
    // shared by every test, so it must exist before it becomes the program folder.
    void init() {
        QVERIFY(m_folder.isValid());
        SetProgramFolderOverride(m_folder.path().toStdString());
    }
    // Runs after each test and restores English, so a French or Chinese data row can't change the
    // language the next test starts in.
    void cleanup() {
        SetProgramFolderOverride({});
        SetCurrentLanguage(Language::English);
    }

    // Each row holds the whole filter string in that language: the image filter first and the
    // catch-all second, joined by Qt's ";;" separator.
    void filtersOfferImagesFirstInEveryLanguage_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("filters");
        QTest::newRow("English") << Language::English
                                 << "Firmware images (segment1*.bin segment2*.bin);;"
                                    "All files (*)";
        QTest::newRow("French") << Language::French
                                << "Images de firmware (segment1*.bin segment2*.bin);;"
                                   "Tous les fichiers (*)";
        QTest::newRow("Chinese") << Language::Chinese
                                 << "固件映像 (segment1*.bin segment2*.bin);;所有文件 (*)";
    }
    void filtersOfferImagesFirstInEveryLanguage() {
        QFETCH(Language, language);
        QFETCH(QString, filters);
        // Set before the call, because the filters are built from the current language.
        SetCurrentLanguage(language);
        QCOMPARE(ImageFileDialogStartNow().filters, filters);
    }

    // Without a remembered folder, or when it is gone, the dialog starts in the
    // program folder.
    void startsInTheFolderChosenLastWhileItExists() {
        // Nothing has been remembered yet, so the start is the program folder.
        QCOMPARE(ImageFileDialogStartNow().folder, m_folder.path());

        QVERIFY(QDir(m_folder.path()).mkdir(QStringLiteral("images")));
        const QString images = m_folder.filePath(QStringLiteral("images"));
        // Given a file path, only its folder is stored, as the settings check that follows shows.
        QVERIFY(RememberImageFolder(images + QStringLiteral("/segment2_x.bin")));
        QCOMPARE(
            QString::fromStdString(SettingsFile::App().GetString("firmware", "imageFolder", "")),
            images);
        QCOMPARE(ImageFileDialogStartNow().folder, images);

        // Once the remembered folder is deleted, the start falls back to the program folder.
        QVERIFY(QDir(images).removeRecursively());
        QCOMPARE(ImageFileDialogStartNow().folder, m_folder.path());
    }

private:
    QTemporaryDir m_folder;
};

}  // namespace lumora

QTEST_MAIN(lumora::ImageFileDialogTest)
#include "image_file_dialog_test.moc"
