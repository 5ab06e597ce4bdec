// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/listlinebreaks.h"

#include "text/textlines.h"

namespace {

bool NeedsChange(char16_t c) {
    return c == u'\r' || BreaksALine(c);
}

} // namespace

QString WithOrdinaryLineBreaks(QString text) {
    const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    qsizetype from = 0;
    while (from < size && !NeedsChange(units[from]))
        ++from;
    if (from == size)
        return text;
    // One pass that writes the result over the text: CR LF shrinks to one.
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    // The write index never passes the read index, so no unread unit is overwritten: "a\r\nb"
    // becomes "a\nb", its size of 4 cut to 3 at the end.
    qsizetype to = from;
    for (qsizetype i = from; i < size; ++i) {
        const char16_t c = out[i];
        if (c == u'\r') {
            out[to++] = u'\n';
            // Skipping the LF keeps the pair one break; otherwise it would leave an extra empty
            // line and shift later lines.
            if (i + 1 < size && out[i + 1] == u'\n')
                ++i;
        } else {
            out[to++] = BreaksALine(c) ? u'\n' : c;
        }
    }
    text.truncate(to);
    return text;
}
