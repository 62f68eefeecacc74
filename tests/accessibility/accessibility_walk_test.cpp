// Every dialog's accessibility tree, walked as a screen reader walks it, in every
// language: each interactive control has a name and its kind's role, each window a
// title, and the panel's gauge and slider report the count and the limit. Combo
// boxes tell their choice, status lines their changes, the picture's keys differ by
// name, and the focus shows from the opening.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMessageBox>
#include <QProgressBar>
#include <QSet>
#include <QSlider>
#include <QTableView>
#include <QTimer>

#include <functional>

#include "../editors_dialogs/host_fixture.h"
#include "../firmware_dialog/dialog_fixture.h"
#include "../panel/sim_panel.h"
#include "accessibility_walk.h"
#include "editors/dialogs/mul_key_tab_shortcut.h"
#include "editors/dialogs/shortcut_modify.h"
#include "keymap/layout_names.h"
#include "panel/lock_limit.h"
#include "panel/number_text.h"
#include "panel/setup_problem_line.h"
#include "panel/sleep_time.h"
#include "platform/ui/focus_mark.h"
#include "platform/ui/focus_mark_style.h"
#include "resources/catalogue.h"
#include "resources/ids/assignment_page_ids.h"
#include "resources/ids/firmware_dialog_ids.h"
#include "resources/ids/keyboard_picture_ids.h"
#include "resources/ids/main_panel_ids.h"
#include "resources/ids/message_ids.h"
#include "resources/ids/sleep_time_ids.h"

using namespace lumora;
using namespace lumora::test;

namespace {

enum class Dialog {
    MainPanel,
    SleepTime,
    Firmware,
    MediaPage,
    ShortcutPage,
    CustomTextPage,
    ShortcutEditor,
    KeyboardPicture,
    MessageBox
};

// Runs check on the modal window that start opens, then closes it.
void OnModal(const std::function<void()>& start, const std::function<void(QWidget&)>& check) {
    bool opened = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        opened = modal != nullptr;
        if (opened) {
            check(*modal);
            modal->close();
        }
    });
    start();
    QVERIFY(opened);
}

void ExpectNoProblems(QWidget& window) {
    const QStringList problems = AccessibilityProblems(window);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

QAccessibleValueInterface* ValueOf(QWidget& control) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&control);
    return node != nullptr ? node->valueInterface() : nullptr;
}

// The gauge's value is the count on screen, its maximum the lock limit; the slider's
// value is the limit in clicks, not its position.
void ExpectPanelValues(CLumoraDlg& panel) {
    QWidget& gauge = *FindControl(panel, main_panel_ids::kGauge);
    auto& slider = *FindControlAs<QSlider>(panel, main_panel_ids::kLimitSlider);
    QAccessibleValueInterface* gaugeValue = ValueOf(gauge);
    QAccessibleValueInterface* sliderValue = ValueOf(slider);
    QVERIFY(gaugeValue != nullptr && sliderValue != nullptr);
    slider.setValue(kLimitSliderMin);
    QCOMPARE(gaugeValue->currentValue().toDouble(), static_cast<double>(panel.link().touchCount()));
    QCOMPARE(gaugeValue->maximumValue().toDouble(), 1000000.0);
    QCOMPARE(sliderValue->currentValue().toDouble(), 1000000.0);
    QVERIFY(QAccessible::queryAccessibleInterface(&slider)
                ->text(QAccessible::Value)
                .contains(NumberText(1000000.0f)));
}

// The main panel, the sleep time dialog or the firmware dialog, shown and active,
// for check.
void InPanelDialog(Dialog dialog, const std::function<void(QWidget&)>& check) {
    const auto shown = [&](QWidget& window) {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        check(window);
    };
    if (dialog == Dialog::Firmware) {
        DialogFixture fixture;
        shown(fixture.dialog());
        return;
    }
    SimPanel sim;
    QVERIFY(sim.ShowConnected());
    if (dialog == Dialog::MainPanel) {
        shown(sim.panel());
        return;
    }
    // Opened as the user opens it, modal.
    OnModal([&] { Click(*FindControl(sim.panel(), main_panel_ids::kSleepTimeButton)); }, shown);
}

bool ShowsFocusMark(QWidget& control) {
    const QImage image = control.grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == kFocusMarkColour) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

class AccessibilityWalkTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UseFocusMarkStyle(); }
    void init() { SetMessageBoxTexts(LoadString(kMessageProgramTitle), LoadString(kMessageOk)); }
    void cleanup() { SetCurrentLanguage(Language::English); }

    void everyControlIsNamed_data() {
        QTest::addColumn<Dialog>("dialog");
        QTest::addColumn<Language>("language");
        const std::pair<const char*, Dialog> dialogs[] = {
            {"main panel", Dialog::MainPanel},
            {"sleep time", Dialog::SleepTime},
            {"firmware", Dialog::Firmware},
            {"media page", Dialog::MediaPage},
            {"shortcut page", Dialog::ShortcutPage},
            {"custom text page", Dialog::CustomTextPage},
            {"shortcut editor", Dialog::ShortcutEditor},
            {"keyboard picture", Dialog::KeyboardPicture},
            {"message box", Dialog::MessageBox}};
        const std::pair<const char*, Language> languages[] = {{"English", Language::English},
                                                              {"French", Language::French},
                                                              {"Chinese", Language::Chinese}};
        for (const auto& [dialogName, dialog] : dialogs) {
            for (const auto& [languageName, language] : languages) {
                QTest::addRow("%s, %s", dialogName, languageName) << dialog << language;
            }
        }
    }

    void everyControlIsNamed() {
        QFETCH(Dialog, dialog);
        QFETCH(Language, language);
        SetCurrentLanguage(language);
        SetMessageBoxTexts(LoadString(kMessageProgramTitle), LoadString(kMessageOk));
        switch (dialog) {
            case Dialog::MainPanel: {
                SimPanel sim;
                QVERIFY(sim.ShowConnected());
                ExpectNoProblems(sim.panel());
                ExpectPanelValues(sim.panel());
                break;
            }
            case Dialog::SleepTime: {
                SimPanel sim;
                CSleepTime sleepTime(&sim.panel());
                sleepTime.m_pParent = &sim.panel();
                sleepTime.show();
                ExpectNoProblems(sleepTime);
                break;
            }
            case Dialog::Firmware: {
                DialogFixture fixture;
                ExpectNoProblems(fixture.dialog());
                break;
            }
            case Dialog::MediaPage:
            case Dialog::ShortcutPage:
            case Dialog::CustomTextPage: {
                HostFixture fixture;
                fixture.Open();
                fixture.ClickTab(static_cast<int>(dialog) - static_cast<int>(Dialog::MediaPage));
                ExpectNoProblems(fixture.host());
                // CANCEL clears the key, on every page.
                for (auto* button : fixture.host().findChildren<QAbstractButton*>()) {
                    if (button->property("controlId") == assignment_page_ids::kCancelButton) {
                        QCOMPARE(button->accessibleName(), LoadString(kMessageClearKeyName));
                    }
                }
                break;
            }
            case Dialog::ShortcutEditor: {
                HostFixture fixture;
                fixture.Open();
                fixture.ClickTab(1);
                auto& page = fixture.page<CMulKeyTab_2>();
                ClickRow(page.grid(), 0);
                OnModal([&] { Click(fixture.Button(page, assignment_page_ids::kModifyButton)); },
                        [](QWidget& editor) { ExpectNoProblems(editor); });
                break;
            }
            case Dialog::KeyboardPicture: {
                HostFixture fixture;
                fixture.picture().show();
                ExpectNoProblems(fixture.picture());
                break;
            }
            case Dialog::MessageBox: {
                QWidget owner;
                OnModal([&] { ShowMessageBox(&owner, LoadString(kMessageSleepTimeFailed)); },
                        [](QWidget& box) { ExpectNoProblems(box); });
                break;
            }
        }
    }

    // Named by what it chooses; its value and its text the choice it shows, after
    // each new choice.
    void comboBoxTellsItsChoice_data() {
        QTest::addColumn<Dialog>("dialog");
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("name");
        QTest::newRow("sleep time")
            << Dialog::SleepTime << sleep_time_ids::kChoiceList << kMessageSleepTimeListName;
        QTest::newRow("layout") << Dialog::Firmware << firmware_dialog_ids::kLayoutList
                                << kMessageLayoutListName;
    }
    void comboBoxTellsItsChoice() {
        QFETCH(Dialog, dialog);
        QFETCH(int, control);
        QFETCH(int, name);
        InPanelDialog(dialog, [&](QWidget& window) {
            auto& box = *FindControlAs<QComboBox>(window, control);
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&box);
            QCOMPARE(node->text(QAccessible::Name), LoadString(name));
            box.setCurrentIndex(box.currentIndex() == 0 ? 1 : 0);
            QCOMPARE(node->text(QAccessible::Value), box.currentText());
            QAccessibleTextInterface* text = node->textInterface();
            QVERIFY(text != nullptr);
            QCOMPARE(text->text(0, text->characterCount()), box.currentText());
        });
    }

    // The control that has the focus when a window opens shows the program's mark,
    // with no Tab pressed.
    void focusShowsAtOpening_data() {
        QTest::addColumn<Dialog>("dialog");
        QTest::newRow("main panel") << Dialog::MainPanel;
        QTest::newRow("firmware") << Dialog::Firmware;
    }
    void focusShowsAtOpening() {
        QFETCH(Dialog, dialog);
        InPanelDialog(dialog, [](QWidget& window) {
            QWidget* focused = window.focusWidget();
            QVERIFY(focused != nullptr && focused->hasFocus());
            QVERIFY2(ShowsFocusMark(*focused), focused->metaObject()->className());
        });
    }

    // A status line is read as a status bar named by the text it shows now.
    void statusLineIsReadAsOne_data() {
        QTest::addColumn<Dialog>("dialog");
        QTest::newRow("firmware") << Dialog::Firmware;
        QTest::newRow("panel") << Dialog::MainPanel;
    }
    void statusLineIsReadAsOne() {
        QFETCH(Dialog, dialog);
        InPanelDialog(dialog, [&](QWidget& window) {
            QWidget* line = nullptr;
            if (auto* problem = window.findChild<SetupProblemLine*>()) {
                problem->ShowProblem(LoadString(kMessageSleepTimeFailed));
                line = problem;
            } else {
                auto& firmware = static_cast<CFirmware&>(window);
                firmware.chooseImageFile = [] { return QStringLiteral("/nowhere/image.txt"); };
                Click(*FindControl(window, firmware_dialog_ids::kFileButton));
                line = FindControl(window, firmware_dialog_ids::kStatusLine);
            }
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(line);
            QCOMPARE(node->role(), QAccessible::StatusBar);
            QVERIFY(!line->property("text").toString().isEmpty());
            QCOMPARE(node->text(QAccessible::Name), line->property("text").toString());
        });
    }

    // Version keeps the focus while it asks, and never passes it to the layout list,
    // where an arrow key would change the layout; the answer is on the status line.
    void versionKeepsTheFocus() {
        DialogFixture fixture;
        QVERIFY(QTest::qWaitForWindowActive(&fixture.dialog()));
        QPushButton& version = fixture.Button(firmware_dialog_ids::kVersionButton);
        version.setFocus(Qt::TabFocusReason);
        QWidget& layouts = *FindControl(fixture.dialog(), firmware_dialog_ids::kLayoutList);
        bool listFocused = false;
        QObject::connect(qApp, &QApplication::focusChanged,
                         [&](QWidget*, QWidget* now) { listFocused |= now == &layouts; });
        fixture.statuses.clear();
        QTest::keyClick(&version, Qt::Key_Space);
        QTRY_VERIFY(version.isEnabled());
        QVERIFY(version.hasFocus());
        QVERIFY(!listFocused);
        QVERIFY(fixture.statuses.size() > 1);
    }

    // Keys that print the same legend are told apart: the keypad's by "keypad", the
    // words every keyboard prints in the user's language.
    void keysAreToldApart_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<int>("keyIndex");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("keypad /") << Language::English << 84 << QStringLiteral("keypad /");
        QTest::newRow("keypad 1") << Language::English << 103 << QStringLiteral("keypad 1");
        QTest::newRow("pavé 1") << Language::French << 103 << QStringLiteral("pavé numérique 1");
        QTest::newRow("main 1") << Language::English << 14 << QStringLiteral("! 1");
        QTest::newRow("Maj") << Language::French << 54 << QStringLiteral("Maj gauche");
        QTest::newRow("Entrée") << Language::French << 53 << QStringLiteral("Entrée");
        QTest::newRow("flèche") << Language::French << 101 << QStringLiteral("Flèche haut");
    }
    void keysAreToldApart() {
        QFETCH(Language, language);
        QFETCH(int, keyIndex);
        QFETCH(QString, spoken);
        SetCurrentLanguage(language);
        HostFixture fixture;
        fixture.picture().m_layoutIndex = LayoutIndexOf("USA");
        fixture.picture().show();
        QSet<QString> names;
        for (int index = 0; index <= kLastKeyIndex; ++index) {
            QWidget& key = *FindControl(fixture.picture(), keyboard_picture_ids::KeyButton(index));
            if (key.isVisible()) {
                QVERIFY2(!names.contains(key.accessibleName()), qPrintable(key.accessibleName()));
                names.insert(key.accessibleName());
            }
        }
        const QString name =
            FindControl(fixture.picture(), keyboard_picture_ids::KeyButton(keyIndex))
                ->accessibleName();
        QVERIFY2(name.startsWith(spoken + u','), qPrintable(name));
    }

private:
    static constexpr int kLastKeyIndex = 110;
};

QTEST_MAIN(AccessibilityWalkTest)
#include "accessibility_walk_test.moc"
