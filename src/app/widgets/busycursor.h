// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

// Shows the busy cursor over the whole program while it lives, also when the
// work it covers ends in an error.
class TBusyCursor {
public:
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};
