// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// The settings file's text, read and patched by one reading of its lines, so
// that what saving changes is always what reading finds.
//
// Lines: a line ends at LF, CR LF, CR or a NUL byte. A byte order mark before
// the first line is skipped. Blanks (spaces, tabs) before a line's text are
// skipped; ";" or "#" starts a comment line; "[name]" starts a section (the
// name trimmed of blanks, anything after the first "]" ignored; a line without
// "]" is no section and changes nothing); "key = value" is a key of the section
// above it, split at the first "=", both sides trimmed of blanks (a line
// without "=", or with nothing before it, is no key). Keys before the first
// section belong to none and are neither read nor written. Every other line is
// kept as it is. Section and key names match without regard to ASCII case.
//
// Values are plain text in UTF-8 (invalid bytes read as U+FFFD). A value with
// leading or trailing blanks, or one that both starts and ends with a double
// quote, is written inside one more pair of double quotes, and reading removes
// one surrounding pair, so every value comes back as written. A line cannot
// carry a line break, so a value is cut at its first CR, LF or NUL.

// One value to write: the line "key=value" in the section. Names are the
// program's own: not empty, without brackets, "=", line breaks, surrounding
// blanks, and not starting with ";" or "#".
struct TIniWrite {
    QByteArray section; // UTF-8
    QByteArray key;     // UTF-8
    QString value;
};

class TIniText {
public:
    TIniText() = default;
    explicit TIniText(QByteArray text) : FText(std::move(text)) {}

    const QByteArray& text() const { return FText; }

    // The value of the last line of the key in any section of that name;
    // nothing when no section of that name has the key. The first read of a
    // section reads the text once and keeps where its keys' values are.
    std::optional<QString> Value(QByteArrayView section, QByteArrayView key) const;

    // The text with the values written and every other line kept byte for
    // byte, each with its own line end. A written key replaces every line of
    // that key in every section of that name (so no reader meets an old
    // value), keeping the key as the text spells it; a key the text lacks goes
    // after the last key line of the section's first occurrence, or right
    // after its header; a section the text lacks goes at the end, in the order
    // of the writes. New lines end as the text's first line does (LF when it
    // has none). When a key is written twice, the last write counts. Without
    // writes the text comes back unchanged.
    QByteArray Patched(const QList<TIniWrite>& writes) const;

private:
    struct TSpan {
        qsizetype start;
        qsizetype size;
    };
    // Where each key's value is, by the key's name in lower case.
    using TSectionValues = QHash<QByteArray, TSpan>;
    const TSectionValues& SectionValues(QByteArrayView section) const;

    QByteArray FText;
    // The sections read so far, by their names in lower case.
    mutable QHash<QByteArray, TSectionValues> FSections;
};

// Whether two section or key names are the same name: equal but for ASCII case.
bool SameIniName(QByteArrayView a, QByteArrayView b);

// The value as it reads back once written: cut at its first CR, LF or NUL.
QString OneIniLine(const QString& value);
