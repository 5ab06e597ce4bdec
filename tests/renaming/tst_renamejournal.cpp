#include "renaming/renamejournal.h"
#include "renaming/renameundo.h"
#include "renaming/workingset.h"
#include "support/fixturefiles.h"
#include "text/namorexerror.h"
#include "text/textlines.h"

#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// The journal of the last rename and Undo last rename: every name comes back,
// also after a run that was killed half way, and a file that is not the one
// renamed is never touched.
class TestRenameJournal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void journalLivesInStateDirectory_data();
    void journalLivesInStateDirectory();
    void renameThenUndoRestoresEveryName_data();
    void renameThenUndoRestoresEveryName();
    void secondUndoHasNothingToDo();
    void undoLeavesReplacedFileAlone();
    void killedRunIsUndoneFromJournal_data();
    void killedRunIsUndoneFromJournal();
    void unwritableJournalStopsRenameBeforeAnything();
    void nothingToRenameKeepsLastJournal();
    void recordCutByACrashIsDroppedBeforeAppending();
    void renameThatMovesNothingKeepsLastJournal();

private:
    QString Dir() const { return root_->path() + "/d"; }
    QString Path(const QString& name) const { return Dir() + "/" + name; }
    void Make(const QStringList& names);
    void Select();
    QStringList Disk() const;

    QTemporaryDir state_;
    std::unique_ptr<QTemporaryDir> root_;
    TWorkingSet set_;
};

void TestRenameJournal::initTestCase()
{
    // Never the user's own state directory.
    QVERIFY(state_.isValid());
    qputenv("XDG_STATE_HOME", state_.path().toUtf8());
}

void TestRenameJournal::init()
{
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    fixture::MakeDirectory(Dir());
    set_ = TWorkingSet();
    QFile::remove(JournalPath());
}

void TestRenameJournal::Make(const QStringList& names)
{
    for (const QString& name : names)
        fixture::MakeFile(Path(name), name.toUtf8());
}

void TestRenameJournal::Select()
{
    TSelectOptions options;
    options.directory = Dir();
    options.removeExtensions = false;
    set_.SelectFiles(options);
}

QStringList TestRenameJournal::Disk() const
{
    QStringList entries;
    for (const QString& name : fixture::EntriesOf(Dir()))
        entries << name + "=" + QString::fromUtf8(fixture::ReadFile(Path(name)));
    return entries;
}

void TestRenameJournal::journalLivesInStateDirectory_data()
{
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<QString>("expected");
    QTest::newRow("absolute") << QByteArray("/tmp/st/") << "/tmp/st/namorex/last-rename.journal";
    QTest::newRow("relative is ignored")
        << QByteArray("rel") << QDir::homePath() + "/.local/state/namorex/last-rename.journal";
    QTest::newRow("unset") << QByteArray()
                           << QDir::homePath() + "/.local/state/namorex/last-rename.journal";
}

void TestRenameJournal::journalLivesInStateDirectory()
{
    QFETCH(QByteArray, state);
    QFETCH(QString, expected);
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", state);
    const QString path = JournalPath();
    qputenv("XDG_STATE_HOME", saved);
    QCOMPARE(path, expected);
}

void TestRenameJournal::renameThenUndoRestoresEveryName_data()
{
    QTest::addColumn<bool>("plan");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("line after line") << false << QStringList{"x", "b", "y", "z"};
    QTest::newRow("plan with swap and chain") << true << QStringList{"b", "a", "d", "e"};
    QTest::newRow("plan with a 4-cycle") << true << QStringList{"b", "c", "d", "a"};
}

void TestRenameJournal::renameThenUndoRestoresEveryName()
{
    QFETCH(bool, plan);
    QFETCH(QStringList, lines);
    Make({"a", "b", "c", "d"});
    Select();
    const QStringList before = Disk();
    TRenameOptions options;
    options.swapsAndShifts = plan;
    options.journalPath = JournalPath();
    QCOMPARE(set_.Rename(JoinTextLines(lines), options).kind, TRenameSummary::Renamed);
    QVERIFY(QFile::exists(JournalPath()));
    QVERIFY(Disk() != before);

    const TUndoResult undo = UndoLastRename(JournalPath());
    QVERIFY(!undo.nothingToUndo);
    QCOMPARE(undo.directory, Dir() + "/");
    QCOMPARE(undo.summary.message, QString("Undo successful"));
    QCOMPARE(Disk(), before);
    QVERIFY(!QFile::exists(JournalPath()));
}

void TestRenameJournal::secondUndoHasNothingToDo()
{
    Make({"a"});
    Select();
    TRenameOptions options;
    options.journalPath = JournalPath();
    set_.Rename("b", options);
    QCOMPARE(UndoLastRename(JournalPath()).summary.kind, TRenameSummary::Renamed);
    QVERIFY(UndoLastRename(JournalPath()).nothingToUndo);
    QCOMPARE(Disk(), QStringList{"a=a"});
}

void TestRenameJournal::undoLeavesReplacedFileAlone()
{
    Make({"a", "b"});
    Select();
    TRenameOptions options;
    options.journalPath = JournalPath();
    set_.Rename(JoinTextLines({"x", "y"}), options);
    // "x" is now another file under the same name (made while the first still
    // existed, so it cannot get its inode number).
    fixture::MakeFile(Path("s"), "stranger");
    QVERIFY(QFile::remove(Path("x")));
    QVERIFY(QFile::rename(Path("s"), Path("x")));
    const TUndoResult undo = UndoLastRename(JournalPath());
    QCOMPARE(undo.summary.problems,
             QStringList{"Failed renaming " + Path("x") + " to a: the file is gone"});
    QCOMPARE(Disk(), (QStringList{"b=b", "x=stranger"}));
    QVERIFY(QFile::exists(JournalPath())); // kept for another try
}

void TestRenameJournal::killedRunIsUndoneFromJournal_data()
{
    QTest::addColumn<bool>("plan");
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("killAfter"); // steps finished before the kill
    // A shift upward: each file waits for the next.
    QTest::newRow("shift, after 1") << true << 50 << 1;
    QTest::newRow("shift, midway") << true << 50 << 25;
    QTest::newRow("shift, before the last") << true << 50 << 49;
    // Reversal: 10 swaps; killed right after a file moved to a temporary name.
    QTest::newRow("swaps, inside a cycle") << false << 20 << 3;
    QTest::newRow("line after line, midway") << false << 20 << 7;
}

void TestRenameJournal::killedRunIsUndoneFromJournal()
{
    QFETCH(bool, plan);
    QFETCH(int, files);
    QFETCH(int, killAfter);
    const bool reversal = !plan && QByteArray(QTest::currentDataTag()).startsWith("swaps");
    QStringList names, lines;
    for (int i = 0; i < files; ++i) {
        names << QStringLiteral("f%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        lines << (reversal ? QStringLiteral("f%1").arg(files - i, 3, 10, QLatin1Char('0'))
                           : QStringLiteral("f%1").arg(i + 2, 3, 10, QLatin1Char('0')));
    }
    if (!plan && !reversal)
        for (QString& line : lines)
            line.prepend("new ");
    Make(names);
    Select();
    const QStringList before = Disk();

    // The run is killed in a child process: nothing after the kill happens,
    // not even the last flush of the journal.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        TRenameOptions options;
        options.swapsAndShifts = plan || reversal;
        options.journalPath = JournalPath();
        int steps = 0;
        options.progress = [&](qsizetype, qsizetype) {
            if (++steps >= killAfter)
                raise(SIGKILL);
            return true;
        };
        set_.Rename(JoinTextLines(lines), options);
        _exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    QVERIFY(Disk() != before);

    const TUndoResult undo = UndoLastRename(JournalPath());
    QCOMPARE(undo.summary.problems, QStringList());
    QCOMPARE(Disk(), before);
    QVERIFY(!QFile::exists(JournalPath()));
}

void TestRenameJournal::unwritableJournalStopsRenameBeforeAnything()
{
    Make({"a"});
    Select();
    // The journal's directory cannot be created: a file stands in its way.
    fixture::MakeFile(root_->path() + "/blocked", "file");
    TRenameOptions options;
    options.journalPath = root_->path() + "/blocked/namorex/last-rename.journal";
    QVERIFY_THROWS_EXCEPTION(NamorexError, set_.Rename("b", options));
    QCOMPARE(Disk(), QStringList{"a=a"});
    QCOMPARE(set_.currentNames(), QStringList{"a"});
}

void TestRenameJournal::nothingToRenameKeepsLastJournal()
{
    Make({"a", "b"});
    Select();
    TRenameOptions options;
    options.journalPath = JournalPath();
    set_.Rename(JoinTextLines({"x", "b"}), options);
    // Nothing changes on this run: the journal of the last real one stays.
    QCOMPARE(set_.Rename(JoinTextLines({"x", "b"}), options).kind,
             TRenameSummary::NothingChanged);
    QCOMPARE(UndoLastRename(JournalPath()).summary.kind, TRenameSummary::Renamed);
    QCOMPARE(Disk(), (QStringList{"a=a", "b=b"}));
}

// A rename whose every line fails leaves the undo of the rename before it.
void TestRenameJournal::renameThatMovesNothingKeepsLastJournal() {
    Make({"a", "b"});
    Select();
    TRenameOptions options;
    options.journalPath = JournalPath();
    QCOMPARE(set_.Rename(JoinTextLines({"x", "b"}), options).kind, TRenameSummary::Renamed);
    // x -> b fails: b exists and stays.
    QCOMPARE(set_.Rename(JoinTextLines({"b", "b"}), options).kind, TRenameSummary::Problems);
    QVERIFY(!QFile::exists(JournalPath() + ".previous"));
    const TUndoResult undo = UndoLastRename(JournalPath());
    QCOMPARE(undo.summary.problems, QStringList());
    QCOMPARE(Disk(), (QStringList{"a=a", "b=b"}));

    // Without an earlier journal, a rename that moves nothing leaves none.
    Select();
    QCOMPARE(set_.Rename(JoinTextLines({"b", "b"}), options).kind, TRenameSummary::Problems);
    QVERIFY(!QFile::exists(JournalPath()));
    QVERIFY(UndoLastRename(JournalPath()).nothingToUndo);

    // One that moves a file replaces the journal and leaves nothing aside.
    QCOMPARE(set_.Rename(JoinTextLines({"y", "b"}), options).kind, TRenameSummary::Renamed);
    QCOMPARE(set_.Rename(JoinTextLines({"z", "b"}), options).kind, TRenameSummary::Renamed);
    QVERIFY(!QFile::exists(JournalPath() + ".previous"));
    QCOMPARE(UndoLastRename(JournalPath()).summary.problems, QStringList());
    QCOMPARE(Disk(), (QStringList{"b=b", "y=a"}));
}

// A crash or a full disk can leave the last record cut short. What an undo
// appends later must not be glued to it, or the journal could not be read again.
void TestRenameJournal::recordCutByACrashIsDroppedBeforeAppending() {
    Make({"a", "b"});
    Select();
    TRenameOptions options;
    options.swapsAndShifts = true;
    options.journalPath = JournalPath();
    QCOMPARE(set_.Rename(JoinTextLines({"b", "a"}), options).kind, TRenameSummary::Renamed);
    {
        QFile journal(JournalPath());
        QVERIFY(journal.open(QIODevice::Append));
        QVERIFY(journal.write("done 1") == 6); // no line end: cut short
    }

    TJournalWriter writer;
    writer.Reopen(JournalPath());
    writer.AddPlace(0, "first place");
    writer.AddPlace(1, "second place");
    writer.FlushOrThrow();

    const std::optional<TJournal> read = ReadJournal(JournalPath());
    QVERIFY(read);
    QCOMPARE(read->places[0], QStringList{"first place"});
    QCOMPARE(read->places[1], QStringList{"second place"});
    const TUndoResult undo = UndoLastRename(JournalPath());
    QCOMPARE(undo.summary.problems, QStringList());
    QCOMPARE(Disk(), (QStringList{"a=a", "b=b"}));
}

QTEST_GUILESS_MAIN(TestRenameJournal)
#include "tst_renamejournal.moc"
