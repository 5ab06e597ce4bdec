// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/errorguard.h"
#include "app/window/messagetext.h"
#include "support/dialogrecorder.h"
#include "text/namorexerror.h"

#include <QtTest>
#include <stdexcept>

// The error box's full-stop rule and the guard every handler runs in.
class TestErrorGuard : public QObject {
    Q_OBJECT
private slots:
    void fullStopRule_data();
    void fullStopRule();
    void countCaption();
    void guardShowsNamorexError();
    void guardShowsStandardException();
    void guardPassesResultThrough();
    void guardGivesEmptyResultAfterError();
};

// The rows pin the rule to the code of the last character. Characters above the full stop (0x2E)
// get one added, such as 7 (0x37) and ~ (0x7E); the full stop itself and those below it, such as !
// (0x21) and ) (0x29), leave the text as it is.
void TestErrorGuard::fullStopRule_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("letter") << "No files to rename"
                            << "No files to rename.";
    QTest::newRow("digit") << "ends in 7"
                           << "ends in 7.";
    QTest::newRow("full stop") << "in the filter."
                               << "in the filter.";
    QTest::newRow("exclamation mark") << "Oops!"
                                      << "Oops!";
    QTest::newRow("closing parenthesis")
        << "Number of filenames (2) is not equal to the original number (3)"
        << "Number of filenames (2) is not equal to the original number (3)";
    QTest::newRow("pattern ending in star") << "Could not read directory /tmp/x/*"
                                            << "Could not read directory /tmp/x/*";
    // The slash is 0x2F, one above the full stop, so this path gains a stop while the same path
    // ending in a star (0x2A) does not.
    QTest::newRow("slash is above the full stop") << "Could not read directory /tmp/x/"
                                                  << "Could not read directory /tmp/x/.";
    QTest::newRow("comma and hyphen are below") << "a,-"
                                                << "a,-";
    QTest::newRow("space") << "trailing "
                           << "trailing ";
    QTest::newRow("tilde") << "~"
                           << "~.";
    QTest::newRow("non-ASCII letter")
        << QString::fromUtf8("caf\u00e9") << QString::fromUtf8("caf\u00e9.");
    // An empty message has no last character to compare, and it must not turn into a lone full
    // stop.
    QTest::newRow("empty") << ""
                           << "";
}

void TestErrorGuard::fullStopRule() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(WithFullStop(message), shown);
}

void TestErrorGuard::countCaption() {
    QCOMPARE(CountCaption("Original files names", 12), QString("Original files names (12)"));
    QCOMPARE(CountCaption("Edit file names", 0), QString("Edit file names (0)"));
}

void TestErrorGuard::guardShowsNamorexError() {
    TDialogRecorder dialogs;
    bool after = false;
    Guarded(dialogs, [&] {
        throw NamorexError("No files to rename");
        // Reached only if the exception did not leave the lambda, so a false value below shows
        // that the handler stopped at the throw.
        after = true;
    });
    QVERIFY(!after);
    // Checked before the element is read, since QCOMPARE leaves the test on a mismatch and
    // calls[0] would not exist in an empty list.
    QCOMPARE(dialogs.calls.size(), 1);
    QCOMPARE(dialogs.calls[0].kind, TDialogRecorder::ErrorBox);
    QCOMPARE(dialogs.calls[0].text, QString("No files to rename."));
}

void TestErrorGuard::guardShowsStandardException() {
    TDialogRecorder dialogs;
    // The text comes from what() and goes through the same full-stop rule, so "disk full" is shown
    // as "disk full.".
    Guarded(dialogs, [] { throw std::runtime_error("disk full"); });
    QCOMPARE(dialogs.texts(TDialogRecorder::ErrorBox), QStringList{"disk full."});
}

void TestErrorGuard::guardPassesResultThrough() {
    TDialogRecorder dialogs;
    QCOMPARE(Guarded(dialogs, [] { return 42; }), 42);
    QCOMPARE(Guarded(dialogs, [] { return true; }), true);
    QVERIFY(dialogs.calls.isEmpty());
}

void TestErrorGuard::guardGivesEmptyResultAfterError() {
    TDialogRecorder dialogs;
    // The return type is spelled out because a lambda that only throws would be deduced as void,
    // and there would be no result to compare.
    const bool used = Guarded(dialogs, []() -> bool { throw NamorexError("x!"); });
    // A handler that failed gives false, so a caller that asks whether the input was used gets a
    // no.
    QCOMPARE(used, false);
    QCOMPARE(dialogs.texts(TDialogRecorder::ErrorBox), QStringList{"x!"});
}

// No widget is created here, as the recorder takes the place of the boxes, so a core application
// is enough.
QTEST_GUILESS_MAIN(TestErrorGuard)
#include "tst_errorguard.moc"
