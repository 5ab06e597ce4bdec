// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/initext.h"

#include <QStringDecoder>

#include <vector>

namespace {

constexpr QByteArrayView ByteOrderMark("\xEF\xBB\xBF");

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// The name as names are matched: ASCII letters in lower case, all else as it is.
QByteArray AsciiLower(QByteArrayView name) {
    QByteArray lower(name.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < name.size(); ++i)
        lower[i] = AsciiLower(name[i]);
    return lower;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r' || c == '\0';
}

QByteArrayView Trimmed(QByteArrayView text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

enum class TLineKind { Other, Section, Key };

// What one line is, without its line end.
struct TLineMeaning {
    TLineKind kind = TLineKind::Other;
    QByteArrayView name;  // the section's or the key's name, trimmed
    QByteArrayView value; // a key's value, trimmed
};

TLineMeaning Meaning(QByteArrayView line) {
    qsizetype i = 0;
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    if (i == line.size() || line[i] == ';' || line[i] == '#')
        return {};
    if (line[i] == '[') {
        const qsizetype close = line.indexOf(']', i + 1);
        // No section: the keys after it stay in the section before it.
        if (close < 0)
            return {};
        return {TLineKind::Section, Trimmed(line.sliced(i + 1, close - i - 1)), {}};
    }
    const qsizetype equals = line.indexOf('=', i);
    if (equals < 0)
        return {};
    const QByteArrayView key = Trimmed(line.sliced(i, equals - i));
    if (key.isEmpty())
        return {};
    return {TLineKind::Key, key, Trimmed(line.sliced(equals + 1))};
}

// One line of the text, with what it means and the section it is in.
struct TIniLine {
    qsizetype start;   // offset of its text
    qsizetype textEnd; // offset of its line end
    qsizetype end;     // offset after its line end
    TLineMeaning meaning;
    bool inSection;         // false before the first section
    QByteArrayView section; // the name of the section it is in, or its own
};

// Calls onLine(const TIniLine&) for each line of the text, in order.
template <typename OnLine> void ForEachIniLine(QByteArrayView text, OnLine&& onLine) {
    const qsizetype size = text.size();
    qsizetype start = text.startsWith(ByteOrderMark) ? ByteOrderMark.size() : 0;
    bool inSection = false;
    QByteArrayView section;
    while (start < size) {
        qsizetype textEnd = start;
        while (textEnd < size && !IsLineEnd(text[textEnd]))
            ++textEnd;
        qsizetype end = textEnd;
        if (end < size)
            end += text[end] == '\r' && end + 1 < size && text[end + 1] == '\n' ? 2 : 1;
        const TLineMeaning meaning = Meaning(text.sliced(start, textEnd - start));
        if (meaning.kind == TLineKind::Section) {
            inSection = true;
            section = meaning.name;
        }
        onLine(TIniLine{start, textEnd, end, meaning, inSection, section});
        start = end;
    }
}

bool IsQuoted(QStringView text) {
    return text.size() >= 2 && text.front() == u'"' && text.back() == u'"';
}

QByteArray Encoded(const QString& value) {
    const QString text = OneIniLine(value);
    if (!text.isEmpty() && (text.front() == u' ' || text.front() == u'\t' || text.back() == u' ' ||
                            text.back() == u'\t' || IsQuoted(text)))
        return '"' + text.toUtf8() + '"';
    return text.toUtf8();
}

QString Decoded(QByteArrayView stored) {
    // A leading U+FEFF belongs to the value (QString::fromUtf8 would drop it);
    // stateless, so that a sequence cut short reads as U+FFFD.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                     QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(stored);
    return IsQuoted(text) ? text.sliced(1, text.size() - 2) : text;
}

// The line end new lines take: the text's first one that is not a NUL.
QByteArray NewLineEnd(QByteArrayView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\n')
            return "\n";
        if (text[i] == '\r')
            return i + 1 < text.size() && text[i + 1] == '\n' ? "\r\n" : "\r";
    }
    return "\n";
}

// A written key, and whether the text has a line of it.
struct TKeyWrite {
    QByteArray key;
    QByteArray value; // encoded for the file
    bool inText = false;
};

// The keys written to one section, and where in the text they go.
struct TSectionWrites {
    QByteArray name;
    std::vector<TKeyWrite> keys;
    bool inText = false;         // the text has a header of it
    bool inFirst = false;        // the walk is in its first occurrence
    qsizetype newKeysAfter = -1; // offset of the line the new keys follow

    bool hasNewKeys() const {
        for (const TKeyWrite& key : keys) {
            if (!key.inText)
                return true;
        }
        return false;
    }
};

TSectionWrites* SectionNamed(std::vector<TSectionWrites>& sections, QByteArrayView name) {
    for (TSectionWrites& section : sections) {
        if (SameIniName(section.name, name))
            return &section;
    }
    return nullptr;
}

TKeyWrite* KeyNamed(TSectionWrites& section, QByteArrayView name) {
    for (TKeyWrite& key : section.keys) {
        if (SameIniName(key.key, name))
            return &key;
    }
    return nullptr;
}

} // namespace

bool SameIniName(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}

QString OneIniLine(const QString& value) {
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'\r' || value[i] == u'\n' || value[i] == u'\0')
            return value.first(i);
    }
    return value;
}

const TIniText::TSectionValues& TIniText::SectionValues(QByteArrayView section) const {
    const QByteArray name = AsciiLower(section);
    if (const auto known = FSections.constFind(name); known != FSections.cend())
        return *known;
    TSectionValues values;
    ForEachIniLine(FText, [&](const TIniLine& line) {
        if (line.meaning.kind == TLineKind::Key && line.inSection &&
            SameIniName(line.section, section)) {
            const qsizetype start = line.meaning.value.data() - FText.constData();
            values.insert(AsciiLower(line.meaning.name), {start, line.meaning.value.size()});
        }
    });
    return *FSections.insert(name, std::move(values));
}

std::optional<QString> TIniText::Value(QByteArrayView section, QByteArrayView key) const {
    const TSectionValues& values = SectionValues(section);
    const auto found = values.constFind(AsciiLower(key));
    if (found == values.cend())
        return std::nullopt;
    return Decoded(QByteArrayView(FText).sliced(found->start, found->size));
}

QByteArray TIniText::Patched(const QList<TIniWrite>& writes) const {
    // The writes, one per key (the last value counts), by section.
    std::vector<TSectionWrites> sections;
    const auto sectionNamed = [&](QByteArrayView name) { return SectionNamed(sections, name); };
    for (const TIniWrite& write : writes) {
        TSectionWrites* section = sectionNamed(write.section);
        if (!section)
            section = &sections.emplace_back(TSectionWrites{write.section, {}});
        if (TKeyWrite* key = KeyNamed(*section, write.key))
            key->value = Encoded(write.value);
        else
            section->keys.push_back({write.key, Encoded(write.value)});
    }
    if (sections.empty())
        return FText;

    // First walk: which keys the text has, and where each section's new keys go.
    TSectionWrites* current = nullptr; // the section of the walk, when written
    ForEachIniLine(FText, [&](const TIniLine& line) {
        if (line.meaning.kind == TLineKind::Section) {
            for (TSectionWrites& section : sections)
                section.inFirst = false;
            current = sectionNamed(line.section);
            if (current && !current->inText) {
                current->inText = true;
                current->inFirst = true;
                current->newKeysAfter = line.start;
            }
        } else if (line.meaning.kind == TLineKind::Key && current) {
            if (TKeyWrite* key = KeyNamed(*current, line.meaning.name))
                key->inText = true;
            if (current->inFirst)
                current->newKeysAfter = line.start;
        }
    });

    // Second walk: the text again, line by line, with the values put in.
    const QByteArray lineEnd = NewLineEnd(FText);
    QByteArray out;
    out.reserve(FText.size() + 64 * writes.size());
    const auto appendLine = [&](QByteArrayView key, const QByteArray& value) {
        out.append(key).append('=').append(value);
    };
    const auto appendNewKeys = [&](const TSectionWrites& section) {
        for (const TKeyWrite& key : section.keys) {
            if (!key.inText) {
                appendLine(key.key, key.value);
                out += lineEnd;
            }
        }
    };
    if (FText.startsWith(ByteOrderMark))
        out += ByteOrderMark;
    current = nullptr;
    ForEachIniLine(FText, [&](const TIniLine& line) {
        const QByteArrayView text(FText);
        if (line.meaning.kind == TLineKind::Section)
            current = sectionNamed(line.section);
        const TKeyWrite* key = line.meaning.kind == TLineKind::Key && current
                                   ? KeyNamed(*current, line.meaning.name)
                                   : nullptr;
        if (key)
            appendLine(line.meaning.name, key->value);
        else
            out += text.sliced(line.start, line.textEnd - line.start);
        const bool newKeysHere =
            current && current->newKeysAfter == line.start && current->hasNewKeys();
        if (line.end > line.textEnd)
            out += text.sliced(line.textEnd, line.end - line.textEnd);
        else if (newKeysHere)
            out += lineEnd;
        if (newKeysHere)
            appendNewKeys(*current);
    });

    // Sections the text lacks.
    for (const TSectionWrites& section : sections) {
        if (section.inText)
            continue;
        if (!out.isEmpty() && !out.endsWith('\n') && !out.endsWith('\r'))
            out += lineEnd;
        out += '[' + section.name + ']' + lineEnd;
        appendNewKeys(section);
    }
    return out;
}
