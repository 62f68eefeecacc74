#include "keymap/picture/mul_key_layout.h"

#include <QAbstractButton>
#include <QPainter>
#include <QShowEvent>

#include "keymap/key_labels.h"
#include "keymap/key_map_store.h"
#include "keymap/layout_names.h"
#include "keymap/picture/key_painter.h"
#include "platform/ui/dialog_builder.h"
#include "resources/catalogue.h"
#include "resources/dialog_templates.h"
#include "resources/ids/keyboard_picture_ids.h"
#include "resources/ids/message_ids.h"

using namespace lumora;

namespace {

using namespace keyboard_picture_ids;

// Without key 55 left Shift reaches this close to Z; with it, it ends one key width
// and this gap before Z, clear of key 55.
constexpr int kShiftGapWithoutKey55 = 6;
constexpr int kShiftGapWithKey55 = 12;
// Caption, system menu and close box only (the window managers' defaults would add
// minimise and maximise); the size is fixed.
constexpr Qt::WindowFlags kWindowFlags = Qt::Dialog | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowCloseButtonHint;

bool IsKey(int id) {
    return id >= kFirstKeyButtonId && id <= kPlaceholderKeyButton;
}

QString Label(int layoutIndex, int buttonId) {
    return QString::fromUtf8(KeyLabel(layoutIndex, buttonId - kFirstKeyButtonId));
}

KeyState StateOf(int id, unsigned drawState) {
    if (drawState & DrawItemPressed) {
        return KeyState::Pressed;
    }
    if (drawState & DrawItemDisabled) {
        return KeyState::Disabled;
    }
    return id == g_selectedKeyId ? KeyState::Selected : KeyState::Normal;
}

}  // namespace

CMulKeyLayout::CMulKeyLayout(QWidget* parent) : QDialog(parent) {
    setWindowFlags(kWindowFlags);
    BuildDialog(*this, FindDialogTemplate(kTemplate));
    for (int id = kFirstKeyButtonId; id <= kLastClickableKeyButton; ++id) {
        connect(FindControlAs<QAbstractButton>(*this, id), &QAbstractButton::clicked, this,
                [this, id] { OnKeyClicked(id); });
    }
}

void CMulKeyLayout::showEvent(QShowEvent* event) {
    // A window restored from the task bar is no new opening.
    if (!event->spontaneous()) {
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CMulKeyLayout::OnInitDialog() {
    // The template makes every key an owner-drawn button already.
    ShapeLeftShift();
}

void CMulKeyLayout::ShapeLeftShift() {
    QWidget* shift = FindControl(*this, kLeftShiftButton);
    const QRect z = FindControl(*this, kKeyZButton)->geometry();
    const bool withoutKey55 = !LayoutHasKey55(m_layoutIndex);
    FindControl(*this, kKey55Button)->setVisible(!withoutKey55);
    const int right =
        withoutKey55 ? z.left() - kShiftGapWithoutKey55 : z.left() - z.width() - kShiftGapWithKey55;
    shift->resize(right - shift->x(), shift->height());
}

void CMulKeyLayout::OnKeyClicked(int id) {
    const int old = g_selectedKeyId;
    g_selectedKeyId = id;
    // The button repainted itself on release, before this click reached the
    // picture, so it takes the selection colour only now.
    RepaintKey(id);
    if (old != 0) {
        g_previousKeyId = old;
        // The old key loses its selection colour.
        RepaintKey(old);
    }
    const QString caption = LoadString(kMessageCurrentKey) + Label(m_layoutIndex, id);
    if (openTabHost) {
        openTabHost(*this, caption);
    }
}

void CMulKeyLayout::RepaintKey(int buttonId) {
    if (!IsKey(buttonId)) {
        return;
    }
    FindControl(*this, buttonId)->update();
}

void CMulKeyLayout::paintEvent(QPaintEvent*) {
    OnPaint();
}

void CMulKeyLayout::OnPaint() {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

void CMulKeyLayout::OnDrawItem(int controlId, QPainter& painter, const QRect& rect,
                               unsigned state) {
    if (!IsKey(controlId)) {
        return;
    }
    PaintKey(painter, rect.size(), Label(m_layoutIndex, controlId), StateOf(controlId, state),
             g_keyAssignments[controlId - kFirstKeyButtonId].kind, DialogScale(*this));
}

void CMulKeyLayout::done(int result) {
    QDialog::done(result);
    OnDestroy();
}

void CMulKeyLayout::OnDestroy() {
    // What the editors changed while the picture was open lasts beyond the run;
    // a failed write is silent, as every file error of the key map.
    SaveAssignments();
}
