// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/messagetext.h"

// Punctuates messages and adds counts to captions, keeping no state.
QString WithFullStop(const QString& message) {
    // Emptiness is tested first because back() needs a character.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

QString CountCaption(const QString& title, qsizetype count) {
    return QStringLiteral("%1 (%2)").arg(title).arg(count);
}
