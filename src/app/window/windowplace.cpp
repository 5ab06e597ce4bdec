// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/windowplace.h"

#include <algorithm>

namespace {

// One axis: the frame's start and length within the room's, the client
// following the frame.
void FitAxis(int& start, int& length, int before, int after, int roomStart, int roomLength) {
    const int framed = length + before + after;
    // The length is cut before any move, as the frame end below is computed from it. A frame wider
    // than the room by itself still leaves a length of 1.
    if (framed > roomLength)
        length = std::max(1, roomLength - before - after);
    const int frameStart = start - before;
    const int frameEnd = frameStart + length + before + after;
    // With a border of 8 on both sides and a room of 0 to 1000, a client at 900 of length 300 has
    // its frame end at 1208, so it moves back 208 to 692.
    if (frameEnd > roomStart + roomLength)
        start -= frameEnd - (roomStart + roomLength);
    if (start - before < roomStart) // the start wins: the title bar shows
        start = roomStart + before;
}

} // namespace

QRect FitInside(const QRect& client, const QMargins& frame, const QRect& available) {
    if (available.isEmpty())
        return client;
    int x = client.x(), width = client.width();
    int y = client.y(), height = client.height();
    FitAxis(x, width, frame.left(), frame.right(), available.x(), available.width());
    FitAxis(y, height, frame.top(), frame.bottom(), available.y(), available.height());
    return QRect(x, y, width, height);
}

QSize LeastClientSize(const QSize& designed, const QSize& needed, const QMargins& frame,
                      const QRect& available) {
    const auto axis = [&](int design, int need, int framing, int room) {
        // A room of 0 counts as holding the design. With design 700, need 400 and framing 16, a
        // room of 716 gives 700 and a room of 715 gives 400.
        const bool fits = room <= 0 || design + framing <= room;
        return fits ? std::max(design, need) : need;
    };
    const int width =
        axis(designed.width(), needed.width(), frame.left() + frame.right(), available.width());
    const int height =
        axis(designed.height(), needed.height(), frame.top() + frame.bottom(), available.height());
    return QSize(width, height);
}
