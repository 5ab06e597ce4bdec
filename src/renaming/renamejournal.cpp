#include "renaming/renamejournal.h"

#include "text/namorexerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

const QByteArray kHeader = "namorex rename journal 1";
// Records are flushed when this many are pending or this much time has passed:
// a step that is not recorded is still found by the file's identity.
constexpr int kRecordsPerFlush = 65536;
constexpr auto kFlushInterval = std::chrono::seconds(1);

// Names may hold spaces and any other character but "/" and NUL.
QByteArray Field(const QString& text) { return text.toUtf8().toPercentEncoding(); }
QString Text(const QByteArray& field) { return QString::fromUtf8(QByteArray::fromPercentEncoding(field)); }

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

// The identity of a file record: device and inode, then (at the end of the
// record, absent from older journals) birth time, size, modification time and
// flags (1 a folder, 2 numbered anew on every mount).
bool ParseIdentity(const QList<QByteArray>& f, platform::FileIdentity& identity)
{
    bool ok[7] = {true, true, true, true, true, true, true};
    identity.device = f[1].toULongLong(&ok[0]);
    identity.inode = f[2].toULongLong(&ok[1]);
    if (f.size() >= 9) {
        identity.birthTime = f[5].toLongLong(&ok[2]);
        identity.size = f[6].toULongLong(&ok[3]);
        identity.modifiedTime = f[7].toLongLong(&ok[4]);
        const uint flags = f[8].toUInt(&ok[5]);
        identity.directory = flags & 1;
        identity.volatileInode = flags & 2;
    }
    return std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; });
}

QByteArray IdentityTail(const platform::FileIdentity& identity)
{
    return ' ' + QByteArray::number(identity.birthTime) + ' ' + QByteArray::number(identity.size) +
           ' ' + QByteArray::number(identity.modifiedTime) + ' ' +
           QByteArray::number((identity.directory ? 1 : 0) | (identity.volatileInode ? 2 : 0));
}

[[noreturn]] void Malformed(const QString& path)
{
    throw NamorexError(
        QCoreApplication::translate("TRenameJournal", "The rename journal %1 cannot be read")
            .arg(path));
}

} // namespace

QString JournalDirectory()
{
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!state.isEmpty() && QDir::isAbsolutePath(state))
        return QDir::cleanPath(state) + QStringLiteral("/namorex");
    return QDir::homePath() + QStringLiteral("/.local/state/namorex");
}

QString JournalPath() { return JournalDirectory() + QStringLiteral("/last-rename.journal"); }

std::optional<TJournal> ReadJournal(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw NamorexError(QCoreApplication::translate("TRenameJournal",
                                                       "The rename journal %1 cannot be read: %2")
                               .arg(path, file.errorString()));
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.isEmpty() || lines.first() != kHeader)
        Malformed(path);
    TJournal journal;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QList<QByteArray> f = lines[n].split(' ');
        const QByteArray& kind = f.first();
        bool ok = true;
        if (kind.isEmpty() && f.size() == 1) {
            continue; // the end of the file, or a record cut short by a crash
        } else if (kind == "directory" && f.size() == 2) {
            journal.directory = Text(f[1]);
        } else if (kind == "file" && (f.size() == 5 || f.size() == 9)) {
            TJournalFile entry;
            ok = ParseIdentity(f, entry.identity);
            entry.oldName = Text(f[3]);
            entry.newName = Text(f[4]);
            journal.files.push_back(entry);
            journal.places.emplace_back();
        } else if (kind == "step" && (f.size() == 3 || f.size() == 5)) {
            TRenameStep step;
            step.move = f[1].toLongLong(&ok);
            bool okCycle = false;
            step.cycle = f[2].toInt(&okCycle);
            ok = ok && okCycle && step.move >= 0 && step.move < qsizetype(journal.files.size());
            if (!ok)
                Malformed(path);
            // Without names the step moves its file from its old to its new name.
            const TJournalFile& moved = journal.files[std::size_t(step.move)];
            step.from = f.size() == 5 ? Text(f[3]) : moved.oldName;
            step.to = f.size() == 5 ? Text(f[4]) : moved.newName;
            journal.steps.push_back(step);
            journal.done.push_back(false);
        } else if (kind == "place" && f.size() == 3) {
            const qsizetype index = f[1].toLongLong(&ok);
            ok = ok && index >= 0 && index < qsizetype(journal.files.size());
            if (ok)
                journal.places[index].append(Text(f[2]));
        } else if (kind == "hold" && f.size() == 2) {
            journal.placeholders.append(Text(f[1]));
        } else if (kind == "free" && f.size() == 2) {
            journal.placeholders.removeAll(Text(f[1]));
        } else if ((kind == "done" || kind == "back") && f.size() == 2) {
            const qsizetype step = f[1].toLongLong(&ok);
            ok = ok && step >= 0 && step < qsizetype(journal.steps.size());
            if (ok)
                journal.done[step] = kind == "done";
        } else if (n == lines.size() - 1) {
            continue; // a last record cut short by a crash
        } else {
            ok = false;
        }
        if (!ok)
            Malformed(path);
    }
    if (journal.directory.isEmpty())
        Malformed(path);
    return journal;
}

void TJournalWriter::Fail(int error) const
{
    throw NamorexError(
        QCoreApplication::translate("TRenameJournal", "Could not write the rename journal %1: %2")
            .arg(FPath, QString::fromStdString(platform::SystemMessage(error))));
}

void TJournalWriter::Begin(const QString& path, const QString& directory,
                           const std::vector<TJournalFile>& files,
                           const std::vector<TRenameStep>& steps)
{
    FPath = path;
    const std::string folder = QFileInfo(path).absolutePath().toStdString();
    if (const int error = platform::MakePrivateDirectories(folder))
        Fail(error);

    QByteArray text;
    text.reserve(qsizetype(files.size()) * 96);
    text += kHeader + '\n';
    text += "directory " + Field(directory) + '\n';
    for (const TJournalFile& file : files)
        text += "file " + QByteArray::number(file.identity.device) + ' ' +
                QByteArray::number(file.identity.inode) + ' ' + Field(file.oldName) + ' ' +
                Field(file.newName) + IdentityTail(file.identity) + '\n';
    // Most steps move a file from its old name straight to its new one: those
    // leave the names out, which halves the journal of a large rename.
    for (const TRenameStep& step : steps) {
        const TJournalFile& moved = files[std::size_t(step.move)];
        text += "step " + QByteArray::number(step.move) + ' ' + QByteArray::number(step.cycle);
        if (step.from != moved.oldName || step.to != moved.newName)
            text += ' ' + Field(step.from) + ' ' + Field(step.to);
        text += '\n';
    }

    const std::string target = path.toStdString();
    const std::string temporary = target + ".new";
    int error = FFile.Create(temporary);
    if (!error)
        error = FFile.Append(text.constData(), std::size_t(text.size()));
    if (!error)
        error = FFile.Sync();
    FFile.Close();
    if (!error)
        error = platform::ReplaceDurably(temporary, target);
    if (!error)
        error = FFile.OpenForAppend(target);
    if (error) {
        platform::RemoveFile(temporary);
        Fail(error);
    }
    FLastFlush = std::chrono::steady_clock::now();
    FPending.clear();
    FPendingRecords = 0;
}

void TJournalWriter::Reopen(const QString& path)
{
    FPath = path;
    DropCutRecord(path);
    if (const int error = FFile.OpenForAppend(path.toStdString()))
        Fail(error);
    FPending.clear();
    FPendingRecords = 0;
}

void TJournalWriter::AddPlace(qsizetype file, const QString& name)
{
    FPending += "place " + std::to_string(file) + ' ' + Field(name).toStdString() + '\n';
}

void TJournalWriter::Hold(const std::string& name)
{
    FPending += "hold " + Field(QString::fromStdString(name)).toStdString() + '\n';
    if (FFile.IsOpen() && FFile.Append(FPending) != 0)
        FFile.Close();
    FPending.clear();
}

void TJournalWriter::Free(const std::string& name)
{
    FPending += "free " + Field(QString::fromStdString(name)).toStdString() + '\n';
    if (FFile.IsOpen() && FFile.Append(FPending) != 0)
        FFile.Close();
    FPending.clear();
}

void TJournalWriter::Record(const char* kind, qsizetype step)
{
    if (!FFile.IsOpen())
        return;
    FPending += kind;
    FPending += std::to_string(step);
    FPending += '\n';
    // A batch that cannot be written (a full disk) may leave a cut record at
    // the end: nothing more is appended after it, so the journal stays readable.
    if ((++FPendingRecords >= kRecordsPerFlush ||
         ((FPendingRecords & 1023) == 0 &&
          std::chrono::steady_clock::now() - FLastFlush >= kFlushInterval)) &&
        Flush() != 0)
        FFile.Close();
}

int TJournalWriter::Flush()
{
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

void TJournalWriter::FlushOrThrow()
{
    if (const int error = Flush())
        Fail(error);
}
