// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QRect>

// The window's client area (the window without its frame) moved and, where it
// must be, made smaller so that the window with its frame lies inside the
// screen's available area: the title bar and the menu stay reachable. A
// window that fits is returned unchanged.
QRect FitInside(const QRect& client, const QMargins& frame, const QRect& available);
