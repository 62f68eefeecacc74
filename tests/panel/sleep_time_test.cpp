// The sleep time dialog against the simulated keyboard, with message boxes recorded.
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "panel/sleep_time.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/message_box.h"
#include "sim_panel.h"
#include "start_keys.h"

using namespace lumora;

namespace {

// Control ids inside the sleep time dialog, looked up by FindControl.
constexpr int kList = 1042;
constexpr int kSet = 1043;
constexpr int kRead = 1044;

// One message box caught by the hook instead of being shown, kept in the order it came.
struct ShownBox {
    QString text;
    QString title;
};

// The sleep time dialog of a panel, shown as its Sleep Time button shows it.
class SleepTimeFixture {
public:
    // The hook records boxes instead of blocking on them; m_pParent is set to the panel, as the
    // Sleep Time button does, so the dialog sends through that panel's link.
    explicit SleepTimeFixture(const SimOptions& options) : m_sim(options) {
        SetMessageBoxHook([this](const QString& text, const QString& title) {
            m_boxes.push_back({text, title});
        });
        m_dialog.m_pParent = &m_sim.panel();
    }
    // Clears the hook, since it captures this fixture and must not outlive it.
    ~SleepTimeFixture() { SetMessageBoxHook({}); }

    SimPanel& sim() { return m_sim; }
    CSleepTime& dialog() { return m_dialog; }
    QComboBox& list() { return *FindControlAs<QComboBox>(m_dialog, kList); }
    const std::vector<ShownBox>& boxes() const { return m_boxes; }
    void Click(int id) {
        QTest::mouseClick(FindControlAs<QPushButton>(m_dialog, id), Qt::LeftButton);
    }

private:
    // Declared before m_dialog, so the panel exists when the dialog is built and outlives it at
    // destruction.
    SimPanel m_sim;
    CSleepTime m_dialog;
    std::vector<ShownBox> m_boxes;
};

SimOptions WithSleepTime(std::uint32_t milliseconds) {
    SimOptions options;
    options.initialSleepTime = milliseconds;
    return options;
}

}  // namespace

class SleepTimeTest : public QObject {
    Q_OBJECT

private slots:
    void setSendsTheChoiceAndShowsTheReadBack() {
        SleepTimeFixture fixture(SimOptions{});
        QVERIFY(fixture.sim().ShowConnected());
        fixture.dialog().show();
        // Index 0 is the first entry, whose read-back text is 30 sec.
        fixture.list().setCurrentIndex(0);
        fixture.sim().TakeSentReports();
        fixture.Click(kSet);
        const QStringList sent = fixture.sim().TakeSentReports();
        // The set carrying the choice, then a read whose answer becomes the single box.
        QCOMPARE(sent.size(), 2);
        QVERIFY(sent[0].startsWith("01 04 aa 31 75 00 00"));
        QVERIFY(sent[1].startsWith("01 04 00 00"));
        QCOMPARE(fixture.boxes().size(), 1u);
        QCOMPARE(fixture.boxes()[0].text, "30 sec is set");
        QCOMPARE(fixture.boxes()[0].title, "Sleep Time");
    }

    void readShowsWhatTheKeyboardReports_data() {
        QTest::addColumn<bool>("keyboard");
        QTest::addColumn<uint>("milliseconds");
        QTest::addColumn<QString>("text");
        // 71999999 ms, one below 20 hours, is still shown as the 20 h choice; 45000 matches no
        // entry, so it is shown raw in milliseconds.
        QTest::newRow("a choice") << true << 71999999u << "20 h is set";
        QTest::newRow("no choice") << true << 45000u << "45000 ms is set";
        // Without a keyboard the read fails and the milliseconds column is unused.
        QTest::newRow("failed read") << false << 0u << "Set or read the sleep time failed";
    }
    void readShowsWhatTheKeyboardReports() {
        QFETCH(bool, keyboard);
        QFETCH(uint, milliseconds);
        QFETCH(QString, text);
        SleepTimeFixture fixture(keyboard ? WithSleepTime(milliseconds) : SimPanel::NoKeyboard());
        // Only a keyboard can be connected; without one the read has no device to reach.
        if (keyboard) {
            QVERIFY(fixture.sim().ShowConnected());
        }
        fixture.dialog().show();
        fixture.Click(kRead);
        QCOMPARE(fixture.boxes().size(), 1u);
        QCOMPARE(fixture.boxes()[0].text, text);
        QCOMPARE(fixture.boxes()[0].title, "Sleep Time");
    }

    // At start the focus is on the list: no key sends a sleep time or shows a box, and
    // Escape closes the dialog.
    void keysAtStartSendNothing_data() { AddStartKeyRows(); }
    void keysAtStartSendNothing() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        SleepTimeFixture fixture(SimOptions{});
        QVERIFY(fixture.sim().ShowConnected());
        fixture.dialog().show();
        QVERIFY(QTest::qWaitForWindowActive(&fixture.dialog()));
        // The list must hold the focus, so the keys reach it and not a button.
        QCOMPARE(fixture.dialog().focusWidget(), &fixture.list());
        fixture.sim().TakeSentReports();
        PressInWindow(fixture.dialog(), key, modifiers);
        fixture.list().hidePopup();  // Space opens the list
        QCOMPARE(fixture.sim().TakeSentReports(), QStringList{});
        QVERIFY(fixture.boxes().empty());
        // Only Escape closes the dialog; every other start key leaves it open.
        QCOMPARE(fixture.dialog().isVisible(), key != Qt::Key_Escape);
    }

    // Choosing index 2, hiding and showing again still gives Never among the same 11 entries, so a
    // choice is not kept from one showing to the next.
    void everyOpeningSelectsNever() {
        SleepTimeFixture fixture(SimPanel::NoKeyboard());
        fixture.dialog().show();
        QCOMPARE(fixture.list().count(), 11);
        QCOMPARE(fixture.list().currentText(), "Never");
        fixture.list().setCurrentIndex(2);
        fixture.dialog().hide();
        fixture.dialog().show();
        QCOMPARE(fixture.list().count(), 11);
        QCOMPARE(fixture.list().currentText(), "Never");
    }
};

QTEST_MAIN(SleepTimeTest)
#include "sleep_time_test.moc"
