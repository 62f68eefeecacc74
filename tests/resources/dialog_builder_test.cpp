#include <QAccessible>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>
#include <QSet>
#include <QWidget>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/ui/dialog_builder.h"
#include "platform/ui/wrapping_title_group_box.h"
#include "resources/catalogue.h"
#include "resources/control_captions.h"
#include "resources/dialog_templates.h"
#include "resources/ids/assignment_page_ids.h"
#include "resources/ids/assignment_window_ids.h"
#include "resources/ids/firmware_dialog_ids.h"
#include "resources/ids/keyboard_picture_ids.h"
#include "resources/ids/main_panel_ids.h"
#include "resources/ids/shortcut_editor_ids.h"
#include "resources/ids/sleep_time_ids.h"

Q_DECLARE_METATYPE(lumora::Language)

namespace lumora {
namespace {

// The Qt class each control kind must become.
const char* ExpectedClass(const ControlTemplate& control) {
    switch (control.kind) {
        case ControlKind::PushButton:
            return control.style & StyleOwnerDraw ? "lumora::OwnerDrawButton" : "QPushButton";
        case ControlKind::Static:
            return "QLabel";
        case ControlKind::GroupBox:
            return "QGroupBox";
        case ControlKind::Edit:
            return "QLineEdit";
        case ControlKind::ComboBox:
            return "QComboBox";
        case ControlKind::ListView:
            return "QListWidget";
        case ControlKind::Slider:
            return "QSlider";
        case ControlKind::TabControl:
            return "QTabWidget";
        case ControlKind::Grid:
            return "QTableView";
        case ControlKind::ProgressBar:
            return "QProgressBar";
    }
    return "";
}

const ControlTemplate* FindTemplateControl(const DialogTemplate& dialog, int id) {
    for (const ControlTemplate& control : dialog.controls) {
        if (control.id == id) {
            return &control;
        }
    }
    return nullptr;
}

// The ids of the controls that Tab can reach, in the order Tab walks them from the
// dialog itself; disabled and hidden controls count, as they take their turn once
// enabled or shown.
QList<int> TabWalk(const QWidget& dialog) {
    QList<int> ids;
    for (const QWidget* widget = dialog.nextInFocusChain(); widget != &dialog;
         widget = widget->nextInFocusChain()) {
        const QVariant id = widget->property("controlId");
        if (id.isValid() && (widget->focusPolicy() & Qt::TabFocus)) {
            ids << id.toInt();
        }
    }
    return ids;
}

}  // namespace

class DialogBuilderTest : public QObject {
    Q_OBJECT

private slots:
    void templateTable() {
        struct Expected {
            int id;
            const char* caption;
            int cx, cy;
            std::size_t controls;
        };
        const Expected expected[] = {
            {102, nullptr, 301, 215, 8},    {135, "Firmware / Layout", 361, 200, 17},
            {143, "Layout", 701, 244, 112}, {144, nullptr, 235, 230, 1},
            {145, nullptr, 219, 204, 3},    {146, nullptr, 219, 204, 4},
            {147, nullptr, 219, 204, 3},    {148, "Sleep Time", 127, 135, 3},
            {149, nullptr, 247, 100, 8},
        };
        QCOMPARE(AllDialogTemplates().size(), std::size(expected));
        for (const Expected& e : expected) {
            const DialogTemplate* dialog = FindDialogTemplate(e.id);
            QVERIFY2(dialog != nullptr, qPrintable(QString::number(e.id)));
            QCOMPARE(QString::fromUtf8(dialog->caption), QString::fromUtf8(e.caption));
            QCOMPARE(dialog->cx, e.cx);
            QCOMPARE(dialog->cy, e.cy);
            QCOMPARE(dialog->controls.size(), e.controls);
        }
        QVERIFY(FindDialogTemplate(0) == nullptr);
        QVERIFY(FindDialogTemplate(136) == nullptr);
    }

    // Every control of every template becomes one widget of the right class, tagged with
    // its id, at its converted position, with its disabled and hidden states; no button
    // takes Return as the dialog's default button.
    void everyTemplateBuilds() {
        const QFont font = DialogFont();
        for (const DialogTemplate& dialogTemplate : AllDialogTemplates()) {
            const QString where = QStringLiteral("template %1").arg(dialogTemplate.id);
            QDialog dialog;
            QVERIFY2(BuildDialog(dialog, &dialogTemplate), qPrintable(where));
            // The keyboard picture is wider than the offscreen screen and shrinks.
            const double scale = DialogScale(dialog);
            QCOMPARE(
                dialog.size(),
                DialogUnitsToPixels(QRect(0, 0, dialogTemplate.cx, dialogTemplate.cy), font, scale)
                    .size());
            QCOMPARE(dialog.windowTitle(), QString::fromUtf8(dialogTemplate.caption));

            QSet<int> ids;
            for (const ControlTemplate& control : dialogTemplate.controls) {
                const QString what = where + QStringLiteral(" control %1").arg(control.id);
                QVERIFY2(!ids.contains(control.id), qPrintable(what + " repeated"));
                ids.insert(control.id);
                QWidget* widget = FindControl(dialog, control.id);
                QVERIFY2(widget != nullptr, qPrintable(what));
                QVERIFY2(widget->inherits(ExpectedClass(control)),
                         qPrintable(what + " is " + widget->metaObject()->className()));
                QCOMPARE(widget->property("controlId").toInt(), control.id);
                QCOMPARE(widget->isEnabled(), !(control.style & StyleDisabled));
                QCOMPARE(widget->isHidden(), bool(control.style & StyleHidden));
                if (auto* button = qobject_cast<QPushButton*>(widget)) {
                    QVERIFY2(!button->autoDefault() && !button->isDefault(), qPrintable(what));
                }
                const QRect expected = DialogUnitsToPixels(
                    QRect(control.x, control.y, control.cx, control.cy), font, scale);
                QCOMPARE(widget->pos(), expected.topLeft());
                QCOMPARE(widget->width(), expected.width());
                if (control.kind != ControlKind::ComboBox) {
                    QCOMPARE(widget->height(), expected.height());
                }
            }
        }
        QWidget unknown;
        QVERIFY(!BuildDialog(unknown, FindDialogTemplate(100)));
    }

    // Every group title of every template shows whole in every language, as the
    // dialog sets it from the catalogue: no word wider than the box, the title
    // inside the box and above every control in it, the box inside the dialog,
    // and the title still the box's accessible name.
    void groupTitlesShowInFull_data() {
        QTest::addColumn<int>("templateId");
        QTest::addColumn<Language>("language");
        const std::pair<Language, const char*> languages[] = {
            {Language::English, "en"}, {Language::French, "fr"}, {Language::Chinese, "zh"}};
        for (const DialogTemplate& dialogTemplate : AllDialogTemplates()) {
            for (const auto& [language, name] : languages) {
                QTest::addRow("template %d %s", dialogTemplate.id, name)
                    << dialogTemplate.id << language;
            }
        }
    }
    void groupTitlesShowInFull() {
        QFETCH(int, templateId);
        QFETCH(Language, language);
        SetCurrentLanguage(language);
        QDialog dialog;
        QVERIFY(BuildDialog(dialog, FindDialogTemplate(templateId)));
        for (const ControlCaption& caption : ControlCaptions(templateId)) {
            SetControlText(*FindControl(dialog, caption.control), LoadString(caption.message));
        }
        SetCurrentLanguage(Language::English);
        const auto boxes = dialog.findChildren<QGroupBox*>();
        for (QGroupBox* group : boxes) {
            auto* box = dynamic_cast<WrappingTitleGroupBox*>(group);
            QVERIFY(box != nullptr);
            const QString what = box->title();
            QVERIFY2(box->TitleFitsAcross(), qPrintable(what));
            QVERIFY2(box->rect().contains(box->TitleRect()), qPrintable(what));
            QVERIFY2(dialog.rect().contains(box->geometry()), qPrintable(what));
            const int titleBottom = box->y() + box->TitleRect().bottom();
            for (QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (control != box && box->geometry().contains(control->geometry())) {
                    QVERIFY2(control->y() > titleBottom,
                             qPrintable(QStringLiteral("%1 (title bottom %2) over %3 at %4")
                                            .arg(what)
                                            .arg(titleBottom)
                                            .arg(control->objectName())
                                            .arg(control->y())));
                }
            }
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
            QVERIFY(accessible != nullptr);
            QCOMPARE(accessible->text(QAccessible::Name), what);
        }
    }

    // Values that the dialogs rely on; a null geometry marks a position of our own choice.
    void spotChecks() {
        struct Spot {
            int dialog, id;
            ControlKind kind;
            unsigned style;
            const char* text;
            QRect du;
        };
        const unsigned owner = StyleOwnerDraw;
        const Spot spots[] = {
            {102, 1006, ControlKind::PushButton, owner | StyleDisabled, nullptr, {54, 7, 118, 106}},
            {102, 1009, ControlKind::PushButton, owner | StyleDisabled, "Reset", {74, 119, 74, 18}},
            {102, 1010, ControlKind::PushButton, owner, "Exit", {74, 191, 74, 18}},
            {102,
             1012,
             ControlKind::PushButton,
             owner | StyleDisabled,
             "Sleep Time",
             {74, 143, 74, 18}},
            {102, 1014, ControlKind::Slider, StyleVertical, nullptr, {222, 7, 18, 135}},
            {102, 1015, ControlKind::Static, StyleCenter, "1,000", {178, 146, 103, 15}},
            {102,
             1016,
             ControlKind::Static,
             StyleCenter,
             "clicks before locking",
             {179, 175, 103, 23}},
            {135, 1017, ControlKind::Static, StyleNone, nullptr, {}},
            {135, 1018, ControlKind::PushButton, StyleDisabled, "Update", {}},
            {135, 1028, ControlKind::ComboBox, StyleVScroll, nullptr, {}},
            {135, 1056, ControlKind::GroupBox, StyleHidden, "Rename", {}},
            {135, 1041, ControlKind::Edit, StyleHidden | StyleAutoHScroll, nullptr, {}},
            {135, 1036, ControlKind::PushButton, StyleHidden, "OK", {}},
            {143, 1425, ControlKind::PushButton, owner, nullptr, {18, 18, 27, 24}},
            {143, 1495, ControlKind::PushButton, owner, nullptr, {139, 172, 169, 24}},
            {143, 1506, ControlKind::PushButton, owner | StyleDisabled, nullptr, {613, 18, 64, 24}},
            {143, 1536, ControlKind::PushButton, owner | StyleHidden, nullptr, {659, 180, 27, 24}},
            {144, 1106, ControlKind::TabControl, StyleNone, nullptr, {7, 7, 221, 216}},
            {145, 1101, ControlKind::ListView, StyleNone, nullptr, {7, 7, 205, 169}},
            {145, 1103, ControlKind::PushButton, owner, "确定", {140, 180, 52, 17}},
            {146, 1102, ControlKind::Grid, StyleNone, nullptr, {7, 7, 205, 169}},
            {146, 1107, ControlKind::PushButton, owner, "修改", {85, 180, 52, 17}},
            {147, 1104, ControlKind::PushButton, owner, "取消", {29, 180, 52, 17}},
            {148, 1042, ControlKind::ComboBox, StyleVScroll, nullptr, {26, 30, 73, 70}},
            {148, 1044, ControlKind::PushButton, StyleNone, "Read", {26, 86, 73, 16}},
            {149, 1, ControlKind::PushButton, owner, "OK", {99, 47, 52, 17}},
            {149, 1065, ControlKind::PushButton, owner, nullptr, {209, 7, 31, 27}},
        };
        for (const Spot& spot : spots) {
            const QString what =
                QStringLiteral("template %1 control %2").arg(spot.dialog).arg(spot.id);
            const ControlTemplate* control =
                FindTemplateControl(*FindDialogTemplate(spot.dialog), spot.id);
            QVERIFY2(control != nullptr, qPrintable(what));
            QVERIFY2(control->kind == spot.kind, qPrintable(what));
            QCOMPARE(control->style, spot.style);
            QCOMPARE(QString::fromUtf8(control->text), QString::fromUtf8(spot.text));
            if (!spot.du.isNull()) {
                QCOMPARE(QRect(control->x, control->y, control->cx, control->cy), spot.du);
            }
        }
    }

    // Tab walks every dialog in reading order: top to bottom, left to right. The main
    // panel has two columns: the gauge and its buttons on the left, then the slider.
    void tabFollowsReadingOrder() {
        namespace panel = main_panel_ids;
        namespace firmware = firmware_dialog_ids;
        namespace page = assignment_page_ids;
        namespace sleep = sleep_time_ids;
        namespace editor = shortcut_editor_ids;
        const std::pair<int, QList<int>> walks[] = {
            {panel::kTemplate,
             {panel::kGauge, panel::kResetButton, panel::kSleepTimeButton, panel::kAdvanceButton,
              panel::kExitButton, panel::kLimitSlider}},
            {firmware::kTemplate,
             {firmware::kFileButton, firmware::kUpdateButton, firmware::kAutoUpdateButton,
              firmware::kLayoutList, firmware::kConfigButton, firmware::kLayoutOkButton,
              firmware::kNameEdit, firmware::kRenameOkButton, firmware::kVersionButton}},
            {assignment_window_ids::kTemplate, {assignment_window_ids::kTabControl}},
            {page::kMediaTemplate, {page::kMediaList, page::kCancelButton, page::kOkButton}},
            {page::kShortcutTemplate,
             {page::kGrid, page::kCancelButton, page::kModifyButton, page::kOkButton}},
            {page::kCustomTextTemplate, {page::kGrid, page::kCancelButton, page::kOkButton}},
            {sleep::kTemplate, {sleep::kChoiceList, sleep::kSetButton, sleep::kReadButton}},
            {editor::kTemplate,
             {editor::SlotButton(0), editor::SlotButton(1), editor::SlotButton(2),
              editor::SlotButton(3), editor::SlotButton(4), editor::SlotButton(5),
              editor::kOkButton}},
        };
        for (const auto& [id, walk] : walks) {
            QDialog dialog;
            QVERIFY(BuildDialog(dialog, FindDialogTemplate(id)));
            QVERIFY2(TabWalk(dialog) == walk, qPrintable(QStringLiteral("template %1").arg(id)));
        }
    }

    // The keys of the picture lie in rows of one top each: Tab takes them row by row,
    // left to right.
    void tabWalksTheKeyboardPictureRowByRow() {
        const DialogTemplate* picture = FindDialogTemplate(keyboard_picture_ids::kTemplate);
        std::vector<ControlTemplate> keys(picture->controls.begin(), picture->controls.end());
        std::ranges::stable_sort(
            keys, {}, [](const ControlTemplate& key) { return std::pair(key.y, key.x); });
        QList<int> rows;
        for (const ControlTemplate& key : keys) {
            rows << key.id;
        }
        QDialog dialog;
        QVERIFY(BuildDialog(dialog, picture));
        QCOMPARE(TabWalk(dialog), rows);
    }

    // The keyboard picture has one button per key index; only the special keys are
    // disabled and only the placeholder key is hidden.
    void keyboardPictureKeys() {
        const DialogTemplate* picture = FindDialogTemplate(143);
        QSet<int> disabled;
        QSet<int> hidden;
        for (int id = 1425; id <= 1536; ++id) {
            const ControlTemplate* key = FindTemplateControl(*picture, id);
            QVERIFY2(key != nullptr, qPrintable(QString::number(id)));
            QCOMPARE(key->cy, 24);
            if (key->style & StyleDisabled) {
                disabled.insert(id);
            }
            if (key->style & StyleHidden) {
                hidden.insert(id);
            }
        }
        QCOMPARE(disabled, (QSet<int>{1497, 1500, 1501, 1502, 1503, 1504, 1505, 1506}));
        QCOMPARE(hidden, QSet<int>{1536});
    }

    // 4 units across are the average character width of the alphabet, 8 units down the
    // character height; every coordinate is rounded on its own.
    void dialogUnits() {
        QFont pixelFont = DialogFont();
        pixelFont.setPixelSize(23);
        const QFont fonts[] = {DialogFont(), QFont(QStringLiteral("DejaVu Sans"), 12), pixelFont};
        const QRect rects[] = {{0, 0, 4, 8}, {1, 1, 1, 1}, {2, 3, 5, 7}, {301, 215, 103, 23}};
        for (const QFont& font : fonts) {
            const QFontMetrics metrics(font);
            const int alphabet = metrics.horizontalAdvance(
                QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
            const int baseX = (alphabet / 26 + 1) / 2;
            const int baseY = metrics.height();
            QVERIFY(baseX > 0);
            QCOMPARE(DialogUnitsToPixels(QRect(0, 0, 4, 8), font).size(), QSize(baseX, baseY));
            const auto x = [&](int du) { return int(std::lround(du * baseX / 4.0)); };
            const auto y = [&](int du) { return int(std::lround(du * baseY / 8.0)); };
            for (const QRect& du : rects) {
                QCOMPARE(DialogUnitsToPixels(du, font),
                         QRect(x(du.x()), y(du.y()), x(du.width()), y(du.height())));
            }
        }
    }
};

}  // namespace lumora

QTEST_MAIN(lumora::DialogBuilderTest)
#include "dialog_builder_test.moc"
