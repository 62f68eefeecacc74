#pragma once

#include <QPushButton>

class QPainter;
class QRect;

namespace lumora {

// State of an owner-drawn item at paint time, combined with |.
enum DrawItemState : unsigned {
    DrawItemPressed = 1,
    DrawItemDisabled = 2,
    DrawItemFocused = 4,
};

// A dialog that paints its owner-drawn buttons itself.
class OwnerDrawHost {
public:
    virtual ~OwnerDrawHost() = default;
    virtual void OnDrawItem(int controlId, QPainter& painter, const QRect& rect,
                            unsigned state) = 0;
};

// A push button whose look comes from the nearest OwnerDrawHost among its ancestors;
// without one it paints as an ordinary push button. While it has the keyboard focus a
// thin dotted frame over the host's painting marks it.
class OwnerDrawButton : public QPushButton {
    Q_OBJECT

public:
    explicit OwnerDrawButton(int controlId, QWidget* parent = nullptr);

    int controlId() const { return m_controlId; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OwnerDrawHost* FindHost() const;
    unsigned DrawState() const;

    int m_controlId;
};

}  // namespace lumora
