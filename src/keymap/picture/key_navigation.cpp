#include "keymap/picture/key_navigation.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <tuple>

namespace lumora {
namespace {

// A side counts twice the distance straight on, so that the key below wins over
// a nearer one diagonally below.
constexpr int kSidewaysWeight = 2;

// The rectangle turned so that the move runs downwards.
QRect Turned(const QRect& rect, KeyMove move) {
    switch (move) {
        case KeyMove::Up:
            return {rect.left(), -rect.bottom(), rect.width(), rect.height()};
        case KeyMove::Right:
            return {rect.top(), rect.left(), rect.height(), rect.width()};
        case KeyMove::Left:
            return {rect.top(), -rect.right(), rect.height(), rect.width()};
        default:
            return rect;
    }
}

// The gap between two spans, 0 where they overlap.
int Gap(int firstStart, int firstEnd, int secondStart, int secondEnd) {
    return std::max({0, secondStart - firstEnd, firstStart - secondEnd});
}

int OutermostInRow(std::span<const QRect> keys, int from, bool start) {
    const QRect& origin = keys[from];
    int found = from;
    for (int i = 0; i < int(keys.size()); ++i) {
        const int middle = keys[i].center().y();
        if (middle < origin.top() || middle > origin.bottom()) {
            continue;
        }
        if (start ? keys[i].left() < keys[found].left() : keys[i].right() > keys[found].right()) {
            found = i;
        }
    }
    return found == from ? -1 : found;
}

}  // namespace

int KeyReached(std::span<const QRect> keys, int from, KeyMove move) {
    if (from < 0 || from >= int(keys.size())) {
        return -1;
    }
    if (move == KeyMove::RowStart || move == KeyMove::RowEnd) {
        return OutermostInRow(keys, from, move == KeyMove::RowStart);
    }
    const QRect origin = Turned(keys[from], move);
    int found = -1;
    auto best = std::make_tuple(std::numeric_limits<int>::max(), 0);
    for (int i = 0; i < int(keys.size()); ++i) {
        const QRect key = Turned(keys[i], move);
        // Beyond the origin: a key that starts in the origin's last quarter is beside it.
        if (i == from || key.top() < origin.bottom() - origin.height() / 4) {
            continue;
        }
        const int ahead = std::max(0, key.top() - origin.bottom());
        const int aside = Gap(origin.left(), origin.right(), key.left(), key.right());
        const auto score = std::make_tuple(ahead + kSidewaysWeight * aside,
                                           std::abs(key.center().x() - origin.center().x()));
        if (score < best) {
            best = score;
            found = i;
        }
    }
    return found;
}

}  // namespace lumora
