#pragma once

#include <QDialog>
#include <QString>

#include <functional>

#include "platform/ui/owner_draw_button.h"

// The keyboard picture (template 143, "Layout"): 112 owner-drawn keys with the legends
// of one national layout, each legend coloured by what the key carries, and under
// them a key to the colours. A click on a key selects it (g_selectedKeyId, the one
// before in g_previousKeyId) and opens the assignment tab host for it; the special
// keys are disabled and the placeholder key 111 stays hidden. However the dialog ends,
// the assignment records are saved to bt_info.bin. Created by the Config button for
// one modal run.
//
// By keyboard the keys are one Tab stop: the key last focused (at first the selected
// key, or the first key), inside which the arrow keys move to the neighbouring key on
// that side, Home and End to the ends of the row, and Space or Enter click. Each key
// is named for assistive technology by its legend and what it carries.
class CMulKeyLayout : public QDialog, public lumora::OwnerDrawHost {
    Q_OBJECT

public:
    explicit CMulKeyLayout(QWidget* parent = nullptr);

    // Set by the opener before the dialog runs (the opener also sets g_selectedKeyId
    // and g_previousKeyId to 0). The layout index chooses the legends and the shape
    // of the left Shift key; the editors read it to show labels in the same layout.
    int m_layoutIndex = 0;

    // Runs the assignment tab host for the selected key, modally, with the picture
    // and the host's caption ("Current Custom Button:" and the key's label). Empty:
    // a click only selects the key.
    std::function<void(CMulKeyLayout& picture, const QString& caption)> openTabHost;

    // What the key with this index carries, in words ("Ctrl+Alt+T", "Mute", the custom
    // text), for the keys' accessible names; set by the opener before the dialog runs.
    // Empty: the names tell only the kind.
    std::function<QString(int keyIndex)> describeContent;

    // Redraws the key of this button id and renames it, so that its legend and its
    // name follow its current assignment; the editors call it for g_selectedKeyId.
    void RepaintKey(int buttonId);

    void OnDrawItem(int controlId, QPainter& painter, const QRect& rect, unsigned state) override;

    // The dialog's end, however it comes (close box, Escape).
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The keys' arrow, Home and End keys, and their focus, which moves the Tab stop.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnInitDialog();
    void OnKeyClicked(int id);
    void OnPaint();
    void OnDestroy();
    void ShapeLeftShift();
    void NameKey(int id);
    // The key's legend as assistive technology reads it: two keys with one legend
    // (Shift, Ctrl, Alt) are told apart by their side, a key without one by its number.
    QString SpokenLegend(int id) const;
    bool MoveFocus(int fromId, int key);
    void MakeTabStop(int id);
    QRect ColourKeyArea() const;
};
