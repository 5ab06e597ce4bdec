// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/inilines.h"

#include <vector>

namespace {

// Puts written values into the text of an INI file while copying the rest. SplitLines cuts the
// text into offset ranges, Parse tells what each one is, and PatchIniText walks them twice: first
// to find the line after which each section's new keys go, then to build the result. Lines that
// are not replaced are copied by offset, so the ranges have to cover the text without gaps. The
// flags in `present` carry over from the second walk to the final loop, which adds the sections
// still missing.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

QByteArray Trimmed(QByteArrayView text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin).toByteArray();
}

// Case is ignored for ASCII letters only; the UTF-8 bytes of other letters have to be equal.
bool SameName(const QByteArray& a, const QByteArray& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

struct TLine {
    qsizetype start;  // offset of the line's text
    qsizetype length; // without the line end
    qsizetype end;    // offset after the line end
};

// Each line starts where the one before it ended. "a\r\nb" gives {0, 1, 3} and {3, 1, 4}: CR LF
// counts as one end, and the last line has start + length == end as nothing ends it. A text that
// closes with a line end yields no empty line after it.
QList<TLine> SplitLines(const QByteArray& text) {
    QList<TLine> lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r' && c != '\0')
            continue;
        qsizetype next = i + 1;
        if (c == '\r' && next < size && text[next] == '\n')
            ++next;
        lines.append({start, i - start, next});
        start = next;
        i = next - 1;
    }
    if (start < size)
        lines.append({start, size - start, size});
    return lines;
}

enum class TLineKind { Other, Section, Key };

struct TParsed {
    TLineKind kind = TLineKind::Other;
    QByteArray name; // the section's or the key's name, trimmed
};

TParsed Parse(QByteArrayView line, bool first) {
    // Left in place, the mark would stand before a "[" on the first line, and that header would be
    // taken for a line of no kind.
    if (first && line.startsWith("\xEF\xBB\xBF"))
        line = line.sliced(3); // a byte order mark
    qsizetype i = 0;
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    if (i == line.size() || line[i] == ';' || line[i] == '#')
        return {};
    if (line[i] == '[') {
        const qsizetype close = line.indexOf(']', i + 1);
        if (close < 0)
            return {};
        return {TLineKind::Section, Trimmed(line.sliced(i + 1, close - i - 1))};
    }
    // The first "=" ends the key: "a b = c=d" has the key "a b".
    const qsizetype equals = line.indexOf('=', i);
    if (equals < 0)
        return {};
    const QByteArray key = Trimmed(line.sliced(i, equals - i));
    if (key.isEmpty())
        return {};
    return {TLineKind::Key, key};
}

QByteArray LineEndOf(const QByteArray& text, const QList<TLine>& lines) {
    for (const TLine& line : lines) {
        // 2 for CR LF, 1 for a single character, 0 for a last line that the text's end cuts off.
        const qsizetype endLength = line.end - line.start - line.length;
        if (endLength > 0 && text[line.start + line.length] != '\0')
            return text.mid(line.start + line.length, endLength);
    }
    return "\n";
}

const TIniWrite* FindWrite(const QList<TIniWrite>& writes, const QByteArray& section,
                           const QByteArray& key) {
    for (const TIniWrite& write : writes) {
        if (SameName(write.section, section) && SameName(write.key, key))
            return &write;
    }
    return nullptr;
}

} // namespace

QByteArray PatchIniText(const QByteArray& original, const QList<TIniWrite>& writes) {
    const QList<TLine> lines = SplitLines(original);
    const QByteArray lineEnd = LineEndOf(original, lines);

    // Which written keys the file has, and where each section first ends its keys.
    std::vector<bool> present(std::size_t(writes.size()), false);
    struct TSectionPlace {
        QByteArray name;
        qsizetype afterLine; // the new keys go after this line
    };
    QList<TSectionPlace> places;
    qsizetype current = -1; // index into places of the section's first occurrence, or -1
    QList<TParsed> parsed;
    parsed.reserve(lines.size());
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const TLine& line = lines[n];
        parsed.append(Parse(QByteArrayView(original).sliced(line.start, line.length), n == 0));
        const TParsed& what = parsed.last();
        if (what.kind == TLineKind::Section) {
            // A repeated header leaves this at -1, so the keys below it do not move the place
            // found at the first occurrence.
            current = -1;
            bool seen = false;
            for (const TSectionPlace& place : places)
                seen = seen || SameName(place.name, what.name);
            if (!seen) {
                places.append({what.name, n});
                current = places.size() - 1;
            }
        } else if (what.kind == TLineKind::Key) {
            if (current >= 0)
                places[current].afterLine = n;
        }
    }

    std::vector<bool> keysEndHere(std::size_t(lines.size()), false);
    for (const TSectionPlace& place : places)
        keysEndHere[std::size_t(place.afterLine)] = true;

    QByteArray out;
    out.reserve(original.size() + 64 * writes.size());
    QByteArray section; // the section the walk is in; none before the first
    // A header "[]" has an empty name too, so an empty `section` cannot tell that no header has
    // come yet.
    bool inSection = false;
    const auto appendNewKeys = [&](const QByteArray& name) {
        for (qsizetype w = 0; w < writes.size(); ++w) {
            if (!present[std::size_t(w)] && SameName(writes[w].section, name)) {
                out += writes[w].key + '=' + writes[w].value + lineEnd;
                present[std::size_t(w)] = true;
            }
        }
    };
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const TLine& line = lines[n];
        const TParsed& what = parsed[n];
        if (what.kind == TLineKind::Section) {
            section = what.name;
            inSection = true;
        }
        const TIniWrite* write = what.kind == TLineKind::Key && inSection
                                     ? FindWrite(writes, section, what.name)
                                     : nullptr;
        if (write) {
            // The line is rebuilt, not edited: "  Key = 1" becomes "Key=2" for a written 2.
            out += what.name + '=' + write->value;
            // FindWrite returns an address inside `writes`, so comparing addresses recovers the
            // index that `present` needs.
            for (qsizetype w = 0; w < writes.size(); ++w)
                if (&writes[w] == write)
                    present[std::size_t(w)] = true;
        } else {
            out += QByteArrayView(original).sliced(line.start, line.length);
        }
        const bool hasEnd = line.end > line.start + line.length;
        const bool placeHere = inSection && keysEndHere[std::size_t(n)];
        // Only the last line can lack an end. Without one added here, a new key would run on from
        // it, as in "x=1y=2".
        if (hasEnd)
            out += QByteArrayView(original).sliced(line.start + line.length,
                                                   line.end - line.start - line.length);
        else if (placeHere || n + 1 < lines.size())
            out += lineEnd;
        if (placeHere)
            appendNewKeys(section);
    }

    // Sections the file lacks, in the order of their first write.
    for (qsizetype w = 0; w < writes.size(); ++w) {
        if (present[std::size_t(w)])
            continue;
        if (!out.isEmpty() && !out.endsWith('\n') && !out.endsWith('\r'))
            out += lineEnd;
        out += '[' + writes[w].section + ']' + lineEnd;
        // Marks all the writes it appends as present, so one header serves them: writes to B, C
        // and B give "[B]" with two keys, then "[C]".
        appendNewKeys(writes[w].section);
    }
    return out;
}
