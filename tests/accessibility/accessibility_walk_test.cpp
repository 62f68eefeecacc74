// Every dialog's accessibility tree, walked as a screen reader walks it, in every
// language: each interactive control has a name and its kind's role, each window a
// title, and the panel's gauge and slider report the count and the limit.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QMessageBox>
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
#include "panel/lock_limit.h"
#include "panel/number_text.h"
#include "panel/sleep_time.h"
#include "resources/catalogue.h"
#include "resources/ids/assignment_page_ids.h"
#include "resources/ids/main_panel_ids.h"
#include "resources/ids/message_ids.h"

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

}  // namespace

class AccessibilityWalkTest : public QObject {
    Q_OBJECT

private slots:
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
};

QTEST_MAIN(AccessibilityWalkTest)
#include "accessibility_walk_test.moc"
