#include "platform/ui/dialog_builder.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>

#include "platform/ui/dialog_template.h"
#include "platform/ui/fit_scale.h"
#include "platform/ui/owner_draw_button.h"
#include "platform/ui/view_without_type_ahead.h"
#include "platform/ui/wrapping_title_group_box.h"

namespace lumora {
namespace {

constexpr int kDialogFontPoints = 8;
// Room kept on the screen for the window manager's frame and title bar, which are
// unknown before the window first shows.
constexpr QSize kFrameAllowance(16, 48);
constexpr const char* kScaleProperty = "dialogScale";

// value * base / units * scale, rounded half away from zero as the classic MulDiv;
// at scale 1 exactly MulDiv, as units is 4 or 8.
int ToPixels(int value, int base, int units, double scale) {
    return qRound(static_cast<double>(value) * base / units * scale);
}

QSize BaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int alphabetWidth = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(alphabetWidth / 26 + 1) / 2, metrics.height()};
}

QString Text(const ControlTemplate& control) {
    return control.text == nullptr ? QString() : QString::fromUtf8(control.text);
}

QLabel* CreateStatic(const ControlTemplate& control, QWidget& parent) {
    auto* label = new QLabel(Text(control), &parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment((control.style & StyleCenter ? Qt::AlignHCenter : Qt::AlignLeft) |
                        Qt::AlignTop);
    return label;
}

// A button acts when clicked, or on Space while it shows the focus; never on Return
// as the dialog's default button, which would press it unseen.
QPushButton* CreatePushButton(const ControlTemplate& control, QWidget& parent) {
    QPushButton* button = control.style & StyleOwnerDraw ? new OwnerDrawButton(control.id, &parent)
                                                         : new QPushButton(&parent);
    button->setText(Text(control));
    button->setAutoDefault(false);
    return button;
}

// A view without a model: its owner gives it the rows it shows.
QTableView* CreateGrid(QWidget& parent) {
    auto* grid = new ViewWithoutTypeAhead<QTableView>(&parent);
    // The grid has no fixed rows or columns.
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    return grid;
}

QWidget* CreateControl(const ControlTemplate& control, QWidget& parent) {
    switch (control.kind) {
        case ControlKind::PushButton:
            return CreatePushButton(control, parent);
        case ControlKind::Static:
            return CreateStatic(control, parent);
        case ControlKind::GroupBox:
            return new WrappingTitleGroupBox(Text(control), &parent);
        case ControlKind::Edit:
            return new QLineEdit(Text(control), &parent);
        case ControlKind::ComboBox:
            return new QComboBox(&parent);
        case ControlKind::ListView:
            return new ViewWithoutTypeAhead<QListWidget>(&parent);
        case ControlKind::Slider:
            return new QSlider(control.style & StyleVertical ? Qt::Vertical : Qt::Horizontal,
                               &parent);
        case ControlKind::TabControl:
            return new QTabWidget(&parent);
        case ControlKind::Grid:
            return CreateGrid(parent);
        case ControlKind::ProgressBar:
            return new QProgressBar(&parent);
    }
    return nullptr;
}

// A window shrinks as a whole to the free area of its screen; a page inside a window
// takes the window's scale.
double FittingScale(const QWidget& dialog, const DialogTemplate& dialogTemplate,
                    const QFont& font) {
    const QScreen* screen = dialog.screen();
    if (!dialog.isWindow() || screen == nullptr) {
        return DialogScale(dialog);
    }
    const QSize wanted =
        DialogUnitsToPixels(QRect(0, 0, dialogTemplate.cx, dialogTemplate.cy), font).size();
    return FitScale(wanted, screen->availableGeometry().size() - kFrameAllowance);
}

QFont ScaledFont(QFont font, double scale) {
    if (scale < 1.0) {
        font.setPointSizeF(font.pointSizeF() * scale);
    }
    return font;
}

QString ControlName(int id) {
    return QStringLiteral("ctl%1").arg(id);
}

}  // namespace

QFont DialogFont() {
    QFont font = QGuiApplication::font();
    font.setPointSize(kDialogFontPoints);
    return font;
}

QRect DialogUnitsToPixels(const QRect& du, const QFont& font, double scale) {
    const QSize base = BaseUnits(font);
    return {ToPixels(du.x(), base.width(), 4, scale), ToPixels(du.y(), base.height(), 8, scale),
            ToPixels(du.width(), base.width(), 4, scale),
            ToPixels(du.height(), base.height(), 8, scale)};
}

double DialogScale(const QWidget& widget) {
    for (const QWidget* at = &widget; at != nullptr; at = at->parentWidget()) {
        const QVariant scale = at->property(kScaleProperty);
        if (scale.isValid()) {
            return scale.toDouble();
        }
    }
    return 1.0;
}

bool BuildDialog(QWidget& dialog, const DialogTemplate* dialogTemplate) {
    if (dialogTemplate == nullptr) {
        return false;
    }
    const QFont font = DialogFont();
    const double scale = FittingScale(dialog, *dialogTemplate, font);
    dialog.setProperty(kScaleProperty, scale);
    dialog.setFont(ScaledFont(font, scale));
    if (dialogTemplate->caption != nullptr) {
        dialog.setWindowTitle(QString::fromUtf8(dialogTemplate->caption));
    }
    dialog.setFixedSize(
        DialogUnitsToPixels(QRect(0, 0, dialogTemplate->cx, dialogTemplate->cy), font, scale)
            .size());

    for (const ControlTemplate& control : dialogTemplate->controls) {
        QWidget* widget = CreateControl(control, dialog);
        QRect geometry =
            DialogUnitsToPixels(QRect(control.x, control.y, control.cx, control.cy), font, scale);
        if (control.kind == ControlKind::ComboBox) {
            // The template height is that of the drop-down list; the closed box keeps its own.
            geometry.setHeight(widget->sizeHint().height());
        }
        widget->setGeometry(geometry);
        widget->setObjectName(ControlName(control.id));
        widget->setProperty("controlId", control.id);
        widget->setEnabled(!(control.style & StyleDisabled));
        widget->setVisible(!(control.style & StyleHidden));
    }
    // Each box makes room for its title once the controls inside it are in place,
    // an enclosing box before the boxes in it.
    for (QGroupBox* box : dialog.findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
        SetControlText(*box, box->title());
    }
    return true;
}

void SetControlText(QWidget& control, const QString& text) {
    if (auto* box = dynamic_cast<WrappingTitleGroupBox*>(&control)) {
        box->SetWrappedTitle(text);
    } else {
        control.setProperty("text", text);
    }
}

QWidget* FindControl(const QWidget& dialog, int id) {
    const QString name = ControlName(id);
    if (auto* own = dialog.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly)) {
        return own;
    }
    return dialog.findChild<QWidget*>(name);
}

}  // namespace lumora
