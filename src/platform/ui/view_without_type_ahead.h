#pragma once

#include <QString>

namespace lumora {

// An item view whose current row moves only by click or by the keys that
// move it (arrows, Home, Page Down, ...), never by typed text: letters and
// digits typed over a view of a dialog belong to its owner (a key capture, an
// edit in place), and a row found by its first letters would silently take
// the place of the row the user chose.
template <class View>
class ViewWithoutTypeAhead : public View {
public:
    using View::View;

    void keyboardSearch(const QString&) override {}
};

}  // namespace lumora
