// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/filerename.h"
#include "renaming/namecheck.h"
#include "renaming/namerules.h"
#include "renaming/workingset.h"
#include "support/fixturefiles.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

// Tests first the pure rules, then their effect on disk. One table fixes which new name a line's
// text makes and which TLineRule that name gets. The other sends the same lines through TNameCheck
// and through a real Rename in a temporary folder, and compares the two by line index. The check
// has to run before Rename, because it asks the disk which names exist and Rename changes the
// answer. The metatype declaration lets TLineRule be a column of a test table.
Q_DECLARE_METATYPE(TLineRule)

// The rules of a line, and that the live check and Rename apply them alike:
// over real files, the lines the check marks are the lines Rename does not
// carry out.
class TestNameRules : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs these by name: the slot ending in _data fills the table, and the slot without
    // that ending runs once per row. Renaming one alone breaks the pair.
    void lineRules_data();
    void lineRules();
    void checkAndRenameAgree_data();
    void checkAndRenameAgree();
};

using TLines = QList<int>;

void TestNameRules::lineRules_data() {
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("extensionsShown");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<TLineRule>("rule");
    // With ".txt" appended, 251 letters make exactly 255 bytes, the longest name accepted. One
    // more x makes 256 and is refused. Each x is one byte, so letters and bytes count alike here.
    const QString longest = QString(251, u'x');
    // An empty text gives an empty name, not ".txt": the hidden extension is not appended to
    // nothing.
    QTest::newRow("empty line") << "a.txt"
                                << "" << false << "" << TLineRule::NoName;
    QTest::newRow("name kept") << "a.txt"
                               << "a" << false << "a.txt" << TLineRule::KeepsName;
    QTest::newRow("name kept, shown") << "a.txt"
                                      << "a.txt" << true << "a.txt" << TLineRule::KeepsName;
    QTest::newRow("extension appended") << "a.txt"
                                        << "b" << false << "b.txt" << TLineRule::Renames;
    QTest::newRow("no extension") << "a"
                                  << "b" << false << "b" << TLineRule::Renames;
    QTest::newRow("extension shown") << "a.txt"
                                     << "b.jpg" << true << "b.jpg" << TLineRule::Renames;
    // Only ".gz" counts as the hidden extension, so "b.tar" becomes "b.tar.gz" and not
    // "b.tar.tar.gz".
    QTest::newRow("only the last extension")
        << "a.tar.gz"
        << "b.tar" << false << "b.tar.gz" << TLineRule::Renames;
    QTest::newRow("dot") << "a.txt"
                         << "." << true << "." << TLineRule::Refused;
    QTest::newRow("dot-dot") << "a.txt"
                             << ".." << true << ".." << TLineRule::Refused;
    // The rule judges the finished name: "." plus ".txt" is "..txt", which is neither "." nor
    // "..".
    QTest::newRow("dot before the extension is a name")
        << "a.txt"
        << "." << false << "..txt" << TLineRule::Renames;
    QTest::newRow("slash") << "a.txt"
                           << "x/y" << false << "x/y.txt" << TLineRule::Refused;
    // The NUL is added as a QChar because a plain C string would end at it and leave only "x".
    QTest::newRow("NUL") << "a" << QString("x") + QChar(0) << false << QString("x") + QChar(0)
                         << TLineRule::Refused;
    QTest::newRow("255 bytes") << "a.txt" << longest << false << longest + ".txt"
                               << TLineRule::Renames;
    QTest::newRow("256 bytes") << "a.txt" << longest + "x" << false << longest + "x.txt"
                               << TLineRule::Refused;
    QTest::newRow("only the letter case") << "a.txt"
                                          << "A" << false << "A.txt" << TLineRule::Renames;
}

void TestNameRules::lineRules() {
    QFETCH(QString, current);
    QFETCH(QString, text);
    QFETCH(bool, extensionsShown);
    QFETCH(QString, newName);
    QFETCH(TLineRule, rule);
    // The second step works on the name the first one made, so comparing that name first shows
    // which of the two went wrong.
    const QString made = NewNameOfLine(current, text, extensionsShown);
    QCOMPARE(made, newName);
    QCOMPARE(LineRuleOf(current, made), rule);
}

void TestNameRules::checkAndRenameAgree_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("extensionsShown");
    QTest::addColumn<bool>("swaps");
    // The lines Rename does not carry out; the check marks each of them.
    QTest::addColumn<TLines>("refused");
    // Lines the check marks though Rename takes them: the first of lines that
    // give one name, which the user is asked to settle.
    QTest::addColumn<TLines>("markedOnly");

    // The folder: a.txt b.txt c.txt d.txt listed, .hidden.txt not listed.
    const QString tooLong = QString(253, u'x');
    // In each row the last two lists hold line indexes counted from 0: first refused, then
    // markedOnly.
    QTest::newRow("unchanged") << QStringList{"a", "b", "c", "d"} << false << false << TLines{}
                               << TLines{};
    QTest::newRow("renamed") << QStringList{"e", "f", "c", "d"} << false << false << TLines{}
                             << TLines{};
    QTest::newRow("empty line") << QStringList{"a", "", "c", "d"} << false << false << TLines{1}
                                << TLines{};
    // Extensions are shown here so that the dots stay whole names; hidden, ".txt" would be
    // appended and both would be ordinary names.
    QTest::newRow("dot and dot-dot")
        << QStringList{".", "..", "c.txt", "d.txt"} << true << false << TLines{0, 1} << TLines{};
    QTest::newRow("slash") << QStringList{"a", "x/y", "c", "d"} << false << false << TLines{1}
                           << TLines{};
    QTest::newRow("too long") << QStringList{tooLong, "b", "c", "d"} << false << false << TLines{0}
                              << TLines{};
    QTest::newRow("an unlisted entry")
        << QStringList{"a", "b", ".hidden", "d"} << false << false << TLines{2} << TLines{};
    QTest::newRow("a listed file that stays")
        << QStringList{"a", "b", "d", "d"} << false << false << TLines{2} << TLines{};
    QTest::newRow("the same name twice")
        << QStringList{"x", "b", "x", "d"} << false << false << TLines{2} << TLines{0};
    QTest::newRow("the same name twice, as a plan")
        << QStringList{"x", "b", "x", "d"} << false << true << TLines{2} << TLines{0};
    QTest::newRow("a swap, line after line")
        << QStringList{"b", "a", "c", "d"} << false << false << TLines{0, 1} << TLines{};
    QTest::newRow("a swap, as a plan")
        << QStringList{"b", "a", "c", "d"} << false << true << TLines{} << TLines{};
    QTest::newRow("a shift down, line after line")
        << QStringList{"b", "c", "e", "d"} << false << false << TLines{0, 1} << TLines{};
    QTest::newRow("a shift down, as a plan")
        << QStringList{"b", "c", "e", "d"} << false << true << TLines{} << TLines{};
    // Each name is free in time: a.txt leaves for e.txt, b.txt takes a.txt, then c.txt takes
    // b.txt.
    QTest::newRow("a shift up, line after line")
        << QStringList{"e", "a", "b", "d"} << false << false << TLines{} << TLines{};
    QTest::newRow("a refused line in a plan")
        << QStringList{"b", "a", "x/y", "d"} << false << true << TLines{2} << TLines{};
    QTest::newRow("extensions shown, one changed")
        << QStringList{"a.txt", "b.jpg", "c.txt", "d.txt"} << true << false << TLines{} << TLines{};
}

void TestNameRules::checkAndRenameAgree() {
    QFETCH(QStringList, lines);
    QFETCH(bool, extensionsShown);
    QFETCH(bool, swaps);
    QFETCH(TLines, refused);
    QFETCH(TLines, markedOnly);

    // Each row gets a folder of its own, since Rename changes the files in it.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", ".hidden.txt"})
        fixture::MakeFile(dir.filePath(name), name);
    TWorkingSet set;
    TSelectOptions select;
    select.directory = dir.path();
    select.removeExtensions = !extensionsShown;
    set.SelectFiles(select);
    // Kept from before Rename, because the names asked for must be worked out from the old names
    // and their extensions.
    const QStringList before = set.currentNames();
    // Ties line index to file for everything below, and shows that .hidden.txt exists on disk
    // without being listed.
    QCOMPARE(before, (QStringList{"a.txt", "b.txt", "c.txt", "d.txt"}));

    // The live check, as the window sets it up.
    TNameCheck check;
    // Name and directory are joined below with nothing between them, so this takes the set's own
    // directory, which has to end in a slash.
    const QString directory = set.directory();
    check.Reset(before, set.extensionsShown(), [&](const QString& name) {
        return platform::EntryExists((directory + name).toStdString());
    });
    check.SetSwapsAllowed(swaps);
    check.SetLines(lines);
    TLines marked;
    for (int i = 0; i < lines.size(); ++i)
        if (check.isMarked(i))
            marked << i;

    TRenameOptions options;
    options.swapsAndShifts = swaps;
    set.Rename(lines.join(u'\n'), options);
    TLines notCarriedOut;
    // A line counts as carried out when its file now has the name asked for, so an unchanged line
    // passes. An empty line asks for an empty name, which no file has, and is counted.
    for (int i = 0; i < lines.size(); ++i) {
        const QString asked = NewNameOfLine(before[i], lines[i], extensionsShown);
        if (set.currentNames()[i] != asked)
            notCarriedOut << i;
    }

    QCOMPARE(notCarriedOut, refused);
    TLines expectedMarks = refused + markedOnly;
    // marked was gathered in ascending order, but joining the lists may not be: refused {2} and
    // markedOnly {0} give {2, 0}, sorted to {0, 2}.
    std::sort(expectedMarks.begin(), expectedMarks.end());
    QCOMPARE(marked, expectedMarks);
}

QTEST_GUILESS_MAIN(TestNameRules)
#include "tst_namerules.moc"
