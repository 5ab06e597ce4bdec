// SPDX-License-Identifier: GPL-3.0-or-later
#include "renaming/renamejournal.h"

#include "text/namorexerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <functional>
#include <string_view>

namespace {

// Version 1 had no end records: its journals count as finished.
const QByteArray kHeader = "namorex rename journal 2";
const QByteArray kHeaderWithoutEnd = "namorex rename journal 1";
// Records are flushed when this many are pending or this much time has passed:
// a step that is not recorded is still found by the file's identity.
constexpr int kRecordsPerFlush = 65536;
constexpr auto kFlushInterval = std::chrono::seconds(1);
// Far more than the journal of millions of files; a bound on what is read.
constexpr std::uint64_t kMaximumSize = std::uint64_t(4) << 30;
// No record of the writer comes near this: a longer line is not a journal's.
constexpr std::size_t kMaximumLine = 64 * 1024;
constexpr std::size_t kChunk = 1 << 20;

// Names may hold spaces and any other character but "/" and NUL.
QByteArray Field(const QString& text) {
    return text.toUtf8().toPercentEncoding();
}

// Appends Field(text) to the record being built. ASCII text, nearly every
// name, is escaped in place without a string of its own per name: the plan of
// a large rename holds two names per file.
void AppendField(std::string& record, const QString& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const QChar* const begin = text.constData();
    const QChar* const end = begin + text.size();
    if (std::any_of(begin, end, [](QChar c) { return c.unicode() >= 0x80; })) {
        const QByteArray field = Field(text);
        record.append(field.constData(), std::size_t(field.size()));
        return;
    }
    for (const QChar* at = begin; at != end; ++at) {
        const char c = char(at->unicode());
        // What toPercentEncoding leaves as it is.
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            record += c;
        } else {
            record += '%';
            record += kHex[(c >> 4) & 0xF];
            record += kHex[c & 0xF];
        }
    }
}

template <typename Number> void AppendNumber(std::string& record, Number value) {
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    record.append(digits, error == std::errc() ? std::size_t(end - digits) : 0);
}

int FromHex(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The bytes of a field; false for a broken escape.
bool Decode(std::string_view field, std::string& bytes) {
    bytes.clear();
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '%') {
            bytes += field[i];
            continue;
        }
        if (i + 2 >= field.size())
            return false;
        const int high = FromHex(field[i + 1]), low = FromHex(field[i + 2]);
        if (high < 0 || low < 0)
            return false;
        bytes += char(high * 16 + low);
        i += 2;
    }
    return true;
}

// One name inside the directory: a single path component.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
        return false;
#ifdef Q_OS_WIN
    if (name.find('\\') != std::string_view::npos)
        return false;
#endif
    return true;
}

bool Name(std::string_view field, QString& name) {
    thread_local std::string bytes;
    if (field.find('%') == std::string_view::npos) {
        if (!IsPlainName(field))
            return false;
        name = QString::fromUtf8(field.data(), qsizetype(field.size()));
        return true;
    }
    if (!Decode(field, bytes) || !IsPlainName(bytes))
        return false;
    name = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    return true;
}

template <typename Number> bool ToNumber(std::string_view field, Number& value) {
    const char* end = field.data() + field.size();
    const auto [at, error] = std::from_chars(field.data(), end, value);
    return !field.empty() && error == std::errc() && at == end;
}

// The fields of a record, split at single spaces.
struct TFields {
    static constexpr int kMost = 12;
    std::array<std::string_view, kMost> field;
    int count = 0;
    const std::string_view& operator[](int i) const { return field[std::size_t(i)]; }
};

// False for more fields than any record has.
bool Split(std::string_view line, TFields& f) {
    f.count = 0;
    for (;;) {
        const std::size_t space = line.find(' ');
        if (f.count == TFields::kMost)
            return false;
        f.field[std::size_t(f.count++)] = line.substr(0, space);
        if (space == std::string_view::npos)
            return true;
        line.remove_prefix(space + 1);
    }
}

// The identity fields of a `file` record: device and inode after the kind,
// then (at the end of the record, absent from older journals) birth time,
// size, modification time and flags (1 a folder, 2 numbered anew on every mount).
bool ReadIdentity(const TFields& f, platform::FileIdentity& identity) {
    if (f.count != 5 && f.count != 9)
        return false;
    if (!ToNumber(f[1], identity.device) || !ToNumber(f[2], identity.inode))
        return false;
    if (f.count == 5)
        return true;
    unsigned flags = 0;
    if (!ToNumber(f[5], identity.birthTime) || !ToNumber(f[6], identity.size) ||
        !ToNumber(f[7], identity.modifiedTime) || !ToNumber(f[8], flags) || flags > 3)
        return false;
    identity.directory = (flags & 1) != 0;
    identity.volatileInode = (flags & 2) != 0;
    return true;
}

// The `file` record that ReadIdentity and Name read back.
void AppendFileRecord(std::string& record, const TJournalFile& file) {
    const platform::FileIdentity& identity = file.identity;
    record += "file ";
    AppendNumber(record, identity.device);
    record += ' ';
    AppendNumber(record, identity.inode);
    record += ' ';
    AppendField(record, file.oldName);
    record += ' ';
    AppendField(record, file.newName);
    record += ' ';
    AppendNumber(record, identity.birthTime);
    record += ' ';
    AppendNumber(record, identity.size);
    record += ' ';
    AppendNumber(record, identity.modifiedTime);
    record += ' ';
    AppendNumber(record, (identity.directory ? 1 : 0) | (identity.volatileInode ? 2 : 0));
    record += '\n';
}

// Reads a journal line by line: only lines with their line end count.
class TLineReader {
public:
    // False when nothing is at the path; throws when it cannot be read.
    bool Open(const QString& path) {
        FPath = path;
        if (const int error = FFile.Open(path.toStdString(), kMaximumSize)) {
            if (error == ENOENT)
                return false;
            if (error == EINVAL || error == EFBIG)
                JournalUnreadable(path);
            throw NamorexError(
                QCoreApplication::translate("TRenameJournal",
                                            "The rename journal %1 cannot be read: %2")
                    .arg(path, QString::fromStdString(platform::SystemMessage(error))));
        }
        return true;
    }
    std::uint64_t Size() const { return FFile.Size(); }

    // The last bytes of the file, at most this many.
    std::string Tail(std::size_t most) {
        const std::uint64_t from = FFile.Size() > most ? FFile.Size() - most : 0;
        std::string tail(std::size_t(FFile.Size() - from), '\0');
        std::size_t got = 0, at = 0;
        if (FFile.SeekTo(from) != 0)
            JournalUnreadable(FPath);
        while (at < tail.size() && FFile.Read(tail.data() + at, tail.size() - at, got) == 0 &&
               got > 0)
            at += got;
        tail.resize(at);
        return tail;
    }

    // The next line without its end; false at the end, where a line cut short
    // is left out.
    bool Next(std::string_view& line) {
        for (;;) {
            const std::size_t end = FBuffer.find('\n', FAt);
            if (end != std::string::npos) {
                line = std::string_view(FBuffer).substr(FAt, end - FAt);
                FAt = end + 1;
                return true;
            }
            if (FBuffer.size() - FAt > kMaximumLine)
                JournalUnreadable(FPath);
            FBuffer.erase(0, FAt);
            FAt = 0;
            const std::size_t kept = FBuffer.size();
            FBuffer.resize(kept + kChunk);
            std::size_t got = 0;
            if (const int error = FFile.Read(FBuffer.data() + kept, kChunk, got))
                throw NamorexError(
                    QCoreApplication::translate("TRenameJournal",
                                                "The rename journal %1 cannot be read: %2")
                        .arg(FPath, QString::fromStdString(platform::SystemMessage(error))));
            FBuffer.resize(kept + got);
            if (got == 0)
                return false;
        }
    }

private:
    QString FPath;
    platform::PlainFileReader FFile;
    std::string FBuffer;
    std::size_t FAt = 0;
};

// The directory record's folder: absolute, ending in "/".
bool Directory(const TFields& f, QString& directory) {
    thread_local std::string bytes;
    if (f.count != 2 || !Decode(f[1], bytes) || bytes.empty() ||
        bytes.find('\0') != std::string::npos)
        return false;
    directory = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    if (!QDir::isAbsolutePath(directory))
        return false;
    if (!directory.endsWith(u'/'))
        directory += u'/';
    return true;
}

// Whether two files have one old name. An open-addressing table of indices
// and hashes: a set of a million strings costs several times the reading.
bool HasRepeatedOldName(const std::vector<TJournalFile>& files) {
    std::size_t capacity = 16;
    while (capacity < files.size() * 2)
        capacity *= 2;
    struct TSlot {
        std::uint32_t file = UINT32_MAX;
        std::uint32_t hash = 0;
    };
    std::vector<TSlot> table(capacity);
    const std::hash<std::u16string_view> hasher;
    for (std::size_t f = 0; f < files.size(); ++f) {
        const QString& name = files[f].oldName;
        const std::size_t hash = hasher(std::u16string_view(
            reinterpret_cast<const char16_t*>(name.utf16()), std::size_t(name.size())));
        for (std::size_t at = hash & (capacity - 1);; at = (at + 1) & (capacity - 1)) {
            TSlot& slot = table[at];
            if (slot.file == UINT32_MAX) {
                slot = {std::uint32_t(f), std::uint32_t(hash >> 32)};
                break;
            }
            if (slot.hash == std::uint32_t(hash >> 32) && files[slot.file].oldName == name)
                return true;
        }
    }
    return false;
}

bool IsHeader(std::string_view line) {
    return line == std::string_view(kHeader.constData(), std::size_t(kHeader.size())) ||
           line == std::string_view(kHeaderWithoutEnd.constData(),
                                    std::size_t(kHeaderWithoutEnd.size()));
}

// A record cut short by a crash or a full disk is dropped, so that what is
// appended next starts on a line of its own instead of being glued to it.
void DropCutRecord(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return; // opening it for appending reports the error
    const qint64 size = file.size();
    for (qint64 end = size; end > 0;) {
        const qint64 from = std::max<qint64>(0, end - 4096);
        if (!file.seek(from))
            return;
        const qsizetype newline = file.read(end - from).lastIndexOf('\n');
        if (newline >= 0) {
            if (from + newline + 1 != size)
                file.resize(from + newline + 1);
            return;
        }
        end = from;
    }
}

} // namespace

void JournalUnreadable(const QString& path) {
    throw NamorexError(
        QCoreApplication::translate("TRenameJournal", "The rename journal %1 cannot be read")
            .arg(path));
}

QString JournalDirectory() {
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!state.isEmpty() && QDir::isAbsolutePath(state))
        return QDir::cleanPath(state) + QStringLiteral("/namorex");
    return QDir::homePath() + QStringLiteral("/.local/state/namorex");
}

QString JournalPath() {
    return JournalDirectory() + QStringLiteral("/last-rename.journal");
}

std::optional<TJournal> ReadJournal(const QString& path) {
    TLineReader reader;
    if (!reader.Open(path))
        return std::nullopt;
    std::string_view line;
    if (!reader.Next(line) || !IsHeader(line))
        JournalUnreadable(path);
    const bool endRecorded =
        line == std::string_view(kHeader.constData(), std::size_t(kHeader.size()));

    TJournal journal;
    // The records come in this order: the directory, the files, the steps,
    // then what happened.
    enum Stage { Start, Files, Steps, Events } stage = Start;
    std::vector<qsizetype> lastStepOf; // by file: its last step so far, -1 for none
    auto filesComplete = [&] {
        lastStepOf.assign(journal.files.size(), -1);
        return !HasRepeatedOldName(journal.files);
    };
    // Each file's steps lead it from its old name to its new one.
    auto stepsComplete = [&] {
        for (std::size_t f = 0; f < journal.files.size(); ++f)
            if (lastStepOf[f] < 0 ||
                journal.steps[std::size_t(lastStepOf[f])].to != journal.files[f].newName)
                return false;
        lastStepOf = {};
        return true;
    };

    TFields f;
    while (reader.Next(line)) {
        if (!Split(line, f))
            JournalUnreadable(path);
        const std::string_view kind = f[0];
        bool ok = false;
        if (kind == "directory") {
            ok = stage == Start && Directory(f, journal.directory);
            stage = Files;
        } else if (kind == "file") {
            TJournalFile entry;
            ok = stage == Files && ReadIdentity(f, entry.identity) && Name(f[3], entry.oldName) &&
                 Name(f[4], entry.newName);
            if (ok)
                journal.files.push_back(std::move(entry));
        } else if (kind == "step") {
            if (stage == Files) {
                if (!filesComplete())
                    JournalUnreadable(path);
                stage = Steps;
            }
            TRenameStep step;
            ok = stage == Steps && (f.count == 3 || f.count == 5) && ToNumber(f[1], step.move) &&
                 ToNumber(f[2], step.cycle) && step.move >= 0 &&
                 step.move < qsizetype(journal.files.size()) && step.cycle >= -1;
            if (ok) {
                // Without names the step moves its file from its old to its new name.
                const TJournalFile& moved = journal.files[std::size_t(step.move)];
                if (f.count == 5) {
                    ok = Name(f[3], step.from) && Name(f[4], step.to);
                } else {
                    step.from = moved.oldName;
                    step.to = moved.newName;
                }
                qsizetype& last = lastStepOf[std::size_t(step.move)];
                ok = ok &&
                     step.from == (last < 0 ? moved.oldName : journal.steps[std::size_t(last)].to);
                last = qsizetype(journal.steps.size());
                journal.steps.push_back(std::move(step));
            }
        } else if (stage == Steps || stage == Events) {
            if (stage == Steps && !stepsComplete())
                JournalUnreadable(path);
            stage = Events;
            if ((kind == "done" || kind == "back") && f.count == 2) {
                qsizetype step = -1;
                ok = ToNumber(f[1], step) && step >= 0 && step < qsizetype(journal.steps.size());
                if (ok) {
                    if (journal.done.empty())
                        journal.done.assign(journal.steps.size(), false);
                    journal.done[std::size_t(step)] = kind == "done";
                }
            } else if (kind == "place" && f.count == 3) {
                TJournalPlace place;
                ok = ToNumber(f[1], place.file) && place.file >= 0 &&
                     place.file < qsizetype(journal.files.size()) && Name(f[2], place.name);
                if (ok)
                    journal.places.push_back(std::move(place));
            } else if ((kind == "hold" || kind == "free") && f.count == 2) {
                QString name;
                ok = Name(f[1], name);
                if (ok && kind == "hold")
                    journal.placeholders.append(name);
                else if (ok)
                    journal.placeholders.removeAll(name);
            } else if (kind == "undo" && f.count == 1) {
                ok = true;
                journal.ending = TJournal::Unfinished;
            } else if (kind == "end" && (f.count == 1 || (f.count == 2 && f[1] == "cancelled"))) {
                ok = true;
                journal.ending = f.count == 1 ? TJournal::Finished : TJournal::Cancelled;
            }
        }
        if (!ok)
            JournalUnreadable(path);
    }
    if (stage == Start || (stage == Files && !filesComplete()) ||
        (stage == Steps && !stepsComplete()))
        JournalUnreadable(path);
    journal.done.resize(journal.steps.size(), false);
    if (!endRecorded)
        journal.ending = TJournal::Finished;
    return journal;
}

std::optional<TJournalHead> ReadJournalHead(const QString& path) {
    TLineReader reader;
    if (!reader.Open(path))
        return std::nullopt;
    std::string_view line;
    TFields f;
    if (!reader.Next(line) || !IsHeader(line))
        JournalUnreadable(path);
    TJournalHead head;
    const bool endRecorded =
        line == std::string_view(kHeader.constData(), std::size_t(kHeader.size()));
    if (!reader.Next(line) || !Split(line, f) || f[0] != "directory" ||
        !Directory(f, head.directory))
        JournalUnreadable(path);
    if (!endRecorded) {
        head.ending = TJournal::Finished;
        return head;
    }
    // An end record is the last one of a run that came to its end; a record
    // cut short after it is left out.
    std::string tail = reader.Tail(4096);
    tail.erase(tail.rfind('\n') == std::string::npos ? 0 : tail.rfind('\n'));
    const std::string last = tail.substr(tail.rfind('\n') + 1);
    head.ending = last == "end"             ? TJournal::Finished
                  : last == "end cancelled" ? TJournal::Cancelled
                                            : TJournal::Unfinished;
    return head;
}

void JournalUnwritable(const QString& path, int error) {
    throw NamorexError(
        QCoreApplication::translate("TRenameJournal", "Could not write the rename journal %1: %2")
            .arg(path, QString::fromStdString(platform::SystemMessage(error))));
}

void TJournalWriter::Create(const QString& path, const QString& directory,
                            const std::vector<TJournalFile>& files,
                            const std::vector<TRenameStep>& steps,
                            const std::vector<TJournalPlace>& places) {
    FPath = path;
    int error = FFile.Create(path.toStdString());
    // Written chunk by chunk as it is built: the plan of a million files is
    // never whole in memory, and no record costs a string of its own.
    std::string text;
    text.reserve(kChunk + kMaximumLine);
    auto written = [&] {
        if (!error && text.size() >= kChunk) {
            error = FFile.Append(text);
            text.clear();
        }
    };
    text.append(kHeader.constData(), std::size_t(kHeader.size()));
    text += "\ndirectory ";
    AppendField(text, directory);
    text += '\n';
    for (std::size_t f = 0; f < files.size() && !error; ++f) {
        AppendFileRecord(text, files[f]);
        written();
    }
    // Most steps move a file from its old name straight to its new one: those
    // leave the names out, which halves the journal of a large rename.
    for (std::size_t s = 0; s < steps.size() && !error; ++s) {
        const TRenameStep& step = steps[s];
        const TJournalFile& moved = files[std::size_t(step.move)];
        text += "step ";
        AppendNumber(text, step.move);
        text += ' ';
        AppendNumber(text, step.cycle);
        if (step.from != moved.oldName || step.to != moved.newName) {
            text += ' ';
            AppendField(text, step.from);
            text += ' ';
            AppendField(text, step.to);
        }
        text += '\n';
        written();
    }
    for (const TJournalPlace& place : places) {
        text += "place ";
        AppendNumber(text, place.file);
        text += ' ';
        AppendField(text, place.name);
        text += '\n';
        written();
    }
    if (!error)
        error = FFile.Append(text);
    if (!error)
        error = FFile.Sync();
    FFile.Close();
    if (error)
        JournalUnwritable(FPath, error);
}

void TJournalWriter::Open(const QString& path) {
    FPath = path;
    DropCutRecord(path);
    if (const int error = FFile.OpenForAppend(path.toStdString()))
        JournalUnwritable(FPath, error);
    FLastFlush = std::chrono::steady_clock::now();
    FPending.clear();
    FPendingRecords = 0;
}

void TJournalWriter::AddPlace(qsizetype file, const QString& name) {
    FPending += "place " + std::to_string(file) + ' ' + Field(name).toStdString() + '\n';
}

void TJournalWriter::Hold(const std::string& name) {
    AppendNow("hold " + Field(QString::fromStdString(name)).toStdString() + '\n');
}

void TJournalWriter::Free(const std::string& name) {
    AppendNow("free " + Field(QString::fromStdString(name)).toStdString() + '\n');
}

// Written with what is pending but not flushed: the kernel keeps it when the
// program is killed. A failed write closes the journal, as a failed batch does.
void TJournalWriter::AppendNow(const std::string& record) {
    FPending += record;
    if (FFile.IsOpen() && FFile.Append(FPending) != 0)
        FFile.Close();
    FPending.clear();
    FPendingRecords = 0;
}

void TJournalWriter::End(bool cancelled) {
    FPending += cancelled ? "end cancelled\n" : "end\n";
    Flush();
}

void TJournalWriter::Record(const char* kind, qsizetype step) {
    if (!FFile.IsOpen())
        return;
    FPending += kind;
    AppendNumber(FPending, step);
    FPending += '\n';
    // A batch that cannot be written (a full disk) may leave a cut record at
    // the end: nothing more is appended after it, so the journal stays readable.
    if ((++FPendingRecords >= kRecordsPerFlush ||
         ((FPendingRecords & 1023) == 0 &&
          std::chrono::steady_clock::now() - FLastFlush >= kFlushInterval)) &&
        Flush() != 0)
        FFile.Close();
}

int TJournalWriter::Flush() {
    if (!FFile.IsOpen())
        return 0;
    int error = FFile.Append(FPending);
    if (!error)
        error = FFile.Sync();
    FPending.clear();
    FPendingRecords = 0;
    FLastFlush = std::chrono::steady_clock::now();
    return error;
}

void TJournalWriter::FlushOrThrow() {
    if (const int error = Flush())
        JournalUnwritable(FPath, error);
}
