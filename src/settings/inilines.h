// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>

// One value written to the settings: the line "key=value" in the section.
struct TIniWrite {
    QByteArray section;
    QByteArray key;
    QByteArray value; // already encoded for the file: one line
};

// The settings file's text with the written values put in, everything else
// kept as it was: other sections, comments, blank lines and lines that are
// neither a section nor a key, byte for byte, each with its own line end.
//
// Lines are read as the INI reader reads them: a line ends at LF, CR LF or CR
// (and at a NUL byte, where the reader stops);
// blanks before a line's text are skipped; ";" or "#" starts a comment; "[name]"
// starts a section (the name trimmed, anything after "]" ignored; a line
// without "]" changes nothing); "key = value" is a key. Section and key names
// match without regard to ASCII case.
//
// A written key replaces every line of that key in every section of that name
// (so no reader can meet an old value), keeping the key as the file spells
// it. A key the file lacks goes after the last key line of the section's first
// occurrence, or right after its header; a section the file lacks goes at the
// end.
QByteArray PatchIniText(const QByteArray& original, const QList<TIniWrite>& writes);
