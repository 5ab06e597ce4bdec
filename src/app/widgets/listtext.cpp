// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/listtext.h"

#include "app/widgets/namelist.h"

QString ListText(const TNameList& list) {
    return list.toPlainText();
}

QString FirstListLine(const TNameList& list) {
    // Only the first line is read, so a long list is not copied for one line.
    return list.lineText(0);
}
