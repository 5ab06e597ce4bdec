// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

// The settings file: an INI file of "[section]" lines and "key=value" lines,
// held in memory from opening until Save(). Its lines are read and patched by
// TIniText (settings/initext.h), which says how each line reads: sections and
// keys match without regard to ASCII case; the file is UTF-8.
//
// Values are plain text and come back exactly as written: a value with leading
// or trailing blanks (spaces, tabs), or one that both starts and ends with a
// double quote, is written inside one more pair of double quotes, and reading
// removes one surrounding pair. A line cannot carry a line break, so a value
// is cut at its first CR, LF or NUL when it is written (a single-line box
// keeps its first line).
//
// Reading never fails. A missing or unreadable file, one that is not a plain
// file, or one larger than MaxFileSize reads as empty; lines that are neither
// a section nor a key=value pair are skipped; every read that finds nothing
// usable gives its default. A file that exists but could not be read whole is
// never replaced: Save() then writes nothing.
//
// Section and key names are the program's own (component names): they hold no
// brackets, "=", line breaks or surrounding blanks.
class TIniStore {
public:
    // Larger files are not ours to read; they read as empty.
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

    // Reads the file at path; a relative path is resolved against the current
    // directory now, so Save() writes to the same file later.
    explicit TIniStore(const QString& path);
    ~TIniStore();
    TIniStore(const TIniStore&) = delete;
    TIniStore& operator=(const TIniStore&) = delete;

    const QString& path() const { return FPath; }

    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    // Decimal with an optional sign, or hexadecimal after "0x" / "0X"; text
    // that is not a whole number within the range of int gives the default.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // True when the value reads as an integer other than 0; the default when
    // it does not read as an integer.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

    // A new key goes after the section's existing keys; an existing key keeps
    // its place and its spelling in the file.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value); // decimal
    void WriteBool(const QString& section, const QString& key, bool value);   // "1" / "0"

    // Writes the file with the written values put in and every other line
    // (other sections, comments, lines the reader skips) kept as it was; the
    // file is read again for this, so lines added to it while the program ran
    // are kept too. The
    // text goes to a temporary file beside it, flushed to disk and renamed
    // over the old file, so the file on disk is always either the old one or
    // the new one; where the folder refuses the temporary file but the file
    // itself is writable, the file is written in place. Returns false when the
    // file cannot be written or could not be read, at opening or now (the
    // values are then lost,
    // the old file stays as it was); never throws.
    bool Save();

private:
    struct TData;
    QString FPath;
    std::unique_ptr<TData> FData;
};
