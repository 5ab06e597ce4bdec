// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "metadata/filemetadata.h"

#include <QString>
#include <optional>
#include <vector>

// A name pattern such as "{taken:yyyy-MM-dd} {camera}": literal text with
// fields in braces; "{{" and "}}" stand for literal braces.
//
//   {name}                 the line's current text
//   {ext} {ext:lower} {ext:upper}  the file's extension, without the dot
//   {n} {n:000}            a counter from 1, padded to the width of the zeros
//   {modified[:FORMAT]}    the file's modification time (Qt date format)
//   {taken[:FORMAT]}       EXIF date taken; "zzz" is its fraction of a second
//                          and "t" its offset from UTC ("+02:00", or nothing)
//   {camera} {width} {height}
//   {artist} {album} {title} {year} {genre} {track} {track:00}
//
// Field names match without regard to case.
enum class TTemplateField {
    Literal,
    Name,
    Ext,
    Counter,
    Modified,
    Taken,
    Camera,
    Width,
    Height,
    Artist,
    Album,
    Title,
    Year,
    Genre,
    Track
};

enum class TTemplateCase { AsIs, Lower, Upper };

struct TTemplatePart {
    TTemplateField field = TTemplateField::Literal;
    QString text;  // the literal text, or a date field's format
    int width = 0; // zero padding of a number
    TTemplateCase letterCase = TTemplateCase::AsIs;
};

// The date format of {modified} and {taken} when none is given.
inline QString DefaultTemplateDateFormat() {
    return QStringLiteral("yyyy-MM-dd HH.mm.ss");
}

class TNameTemplate {
public:
    // Throws NamorexError naming the fault: an unknown field ("Unknown field
    // {artst} in the template"), an unclosed or unmatched brace, a bad format,
    // or an empty template.
    static TNameTemplate Parse(const QString& text);

    const std::vector<TTemplatePart>& parts() const { return FParts; }
    // What must be read from each file to fill the template.
    TMetadataKinds neededMetadata() const { return FNeeded; }
    // True when a field needs the listed file (its name or contents).
    bool needsFile() const { return FNeedsFile; }

    // The name for one line: its text, the listed file's name (empty when the
    // line has no file), the line's index from 0 and what the file holds.
    // Nothing when a field has no value for it. Values never carry "/" (made
    // "-"), NUL or line breaks, and neither does the result.
    std::optional<QString> Fill(const QString& line, const QString& fileName, qsizetype index,
                                const TFileMetadata& metadata) const;

private:
    std::vector<TTemplatePart> FParts;
    TMetadataKinds FNeeded;
    bool FNeedsFile = false;
};

// A value made fit for a file name: "/" becomes "-"; NUL and line breaks go.
QString CleanTemplateValue(QString value);
