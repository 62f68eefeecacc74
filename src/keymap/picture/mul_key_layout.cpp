#include "keymap/picture/mul_key_layout.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPainter>
#include <QShowEvent>

#include <algorithm>
#include <vector>

#include "keymap/key_labels.h"
#include "keymap/key_map_store.h"
#include "keymap/layout_names.h"
#include "keymap/picture/colour_key.h"
#include "keymap/picture/key_name.h"
#include "keymap/picture/key_navigation.h"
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

// The keyboard's keys that move the focus among the picture's keys.
bool MoveOf(int key, KeyMove& move) {
    switch (key) {
        case Qt::Key_Left:
            move = KeyMove::Left;
            return true;
        case Qt::Key_Right:
            move = KeyMove::Right;
            return true;
        case Qt::Key_Up:
            move = KeyMove::Up;
            return true;
        case Qt::Key_Down:
            move = KeyMove::Down;
            return true;
        case Qt::Key_Home:
            move = KeyMove::RowStart;
            return true;
        case Qt::Key_End:
            move = KeyMove::RowEnd;
            return true;
        default:
            return false;
    }
}

// The keys the focus can reach: shown and assignable.
std::vector<int> FocusableKeys(const QWidget& picture) {
    std::vector<int> ids;
    for (int id = kFirstKeyButtonId; id <= kLastClickableKeyButton; ++id) {
        const QWidget* key = FindControl(picture, id);
        if (key->isVisibleTo(&picture) && key->isEnabled()) {
            ids.push_back(id);
        }
    }
    return ids;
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
        auto* key = FindControlAs<QAbstractButton>(*this, id);
        connect(key, &QAbstractButton::clicked, this, [this, id] { OnKeyClicked(id); });
        key->setFocusPolicy(Qt::ClickFocus);
        key->installEventFilter(this);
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
    for (int id = kFirstKeyButtonId; id <= kPlaceholderKeyButton; ++id) {
        NameKey(id);
    }
    const std::vector<int> focusable = FocusableKeys(*this);
    const bool selectedFocusable =
        std::find(focusable.begin(), focusable.end(), g_selectedKeyId) != focusable.end();
    if (!focusable.empty()) {
        MakeTabStop(selectedFocusable ? g_selectedKeyId : focusable.front());
    }
}

void CMulKeyLayout::NameKey(int id) {
    const int keyIndex = id - kFirstKeyButtonId;
    QWidget* key = FindControl(*this, id);
    const std::uint32_t kind = g_keyAssignments[keyIndex].kind;
    const QString content =
        describeContent && kind != AssignNone ? describeContent(keyIndex) : QString();
    key->setAccessibleName(KeyAccessibleName(SpokenLegend(id), kind, key->isEnabled(), content));
}

QString CMulKeyLayout::SpokenLegend(int id) const {
    const QString legend = Label(m_layoutIndex, id);
    const int keyIndex = id - kFirstKeyButtonId;
    if (legend.trimmed().isEmpty()) {
        return FormatMessage(LoadString(kMessageKeyWithoutLegend), {keyIndex + 1});
    }
    const QString spoken = SpokenKeyLegend(legend, keyIndex);
    for (int other = kFirstKeyButtonId; other <= kPlaceholderKeyButton; ++other) {
        if (other != id && Label(m_layoutIndex, other) == legend) {
            const bool left = FindControl(*this, id)->x() < FindControl(*this, other)->x();
            return FormatMessage(LoadString(left ? kMessageLeftKey : kMessageRightKey), {spoken});
        }
    }
    return spoken;
}

void CMulKeyLayout::MakeTabStop(int id) {
    for (int other = kFirstKeyButtonId; other <= kLastClickableKeyButton; ++other) {
        FindControl(*this, other)->setFocusPolicy(other == id ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

bool CMulKeyLayout::MoveFocus(int fromId, int key) {
    KeyMove move;
    if (!MoveOf(key, move)) {
        return false;
    }
    const std::vector<int> ids = FocusableKeys(*this);
    std::vector<QRect> places;
    int from = -1;
    for (int id : ids) {
        if (id == fromId) {
            from = int(places.size());
        }
        places.push_back(FindControl(*this, id)->geometry());
    }
    const int reached = KeyReached(places, from, move);
    if (reached >= 0) {
        FindControl(*this, ids[reached])->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

bool CMulKeyLayout::eventFilter(QObject* watched, QEvent* event) {
    auto* key = qobject_cast<lumora::OwnerDrawButton*>(watched);
    if (key == nullptr) {
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn) {
        MakeTabStop(key->controlId());
    } else if (event->type() == QEvent::KeyPress) {
        auto* press = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers held = press->modifiers() & ~Qt::KeypadModifier;
        if (held != Qt::NoModifier) {
            return QDialog::eventFilter(watched, event);
        }
        // Space clicks a push button by itself; Enter does so only for a default one.
        if (press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter) {
            key->click();
            return true;
        }
        if (MoveFocus(key->controlId(), press->key())) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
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
    NameKey(buttonId);
}

void CMulKeyLayout::paintEvent(QPaintEvent*) {
    OnPaint();
}

void CMulKeyLayout::OnPaint() {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QSize sampleSize = FindControl(*this, kFirstKeyButtonId)->size();
    PaintColourKey(painter, ColourKeyArea(), sampleSize, DialogScale(*this));
}

QRect CMulKeyLayout::ColourKeyArea() const {
    // Under the lowest key, a third of a key's height below it, as wide as the keys.
    QRect keys;
    for (int id = kFirstKeyButtonId; id <= kLastClickableKeyButton; ++id) {
        keys |= FindControl(*this, id)->geometry();
    }
    const int height = FindControl(*this, kFirstKeyButtonId)->height();
    return {keys.left(), keys.bottom() + 1 + height / 3, keys.width(), height};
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
