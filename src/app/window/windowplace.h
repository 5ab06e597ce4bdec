// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// The window's client area (the window without its frame) moved and, where it
// must be, made smaller so that the window with its frame lies inside the
// screen's available area: the title bar and the menu stay reachable. A
// window that fits is returned unchanged.
QRect FitInside(const QRect& client, const QMargins& frame, const QRect& available);

// The least size of the window's client area: on each axis what its contents
// need, raised to the designed size where the available area holds the
// designed size with the frame. On a screen too small for the design (a large
// scale factor on a laptop) the design's least size would keep the window's
// bottom or right edge off the screen, out of reach.
QSize LeastClientSize(const QSize& designed, const QSize& needed, const QMargins& frame,
                      const QRect& available);
