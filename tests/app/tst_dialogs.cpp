// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/dialogs.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QtTest>

// The real message boxes as built (never run: no test blocks on a modal box).
class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void messageBoxes_data();
    void messageBoxes();
    void textStaysPlainWithLineBreaks();
};

void TestDialogs::messageBoxes_data() {
    QTest::addColumn<TMessageKind>("kind");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("title");

    QTest::newRow("error box") << TMessageKind::ErrorBox << int(QMessageBox::Critical) << "Namorex";
    // Has the same title as the error box: the missing icon is what tells the two apart.
    QTest::newRow("information") << TMessageKind::Information << int(QMessageBox::NoIcon)
                                 << "Namorex";
    QTest::newRow("error dialog") << TMessageKind::ErrorDialog << int(QMessageBox::Critical)
                                  << "Error";
}

void TestDialogs::messageBoxes() {
    QFETCH(TMessageKind, kind);
    QFETCH(int, icon);
    QFETCH(QString, title);

    const auto box = MakeMessageBox(kind, "Rename successful", nullptr);
    QCOMPARE(int(box->icon()), icon);
    QCOMPARE(box->windowTitle(), title);
    QCOMPARE(box->text(), QString("Rename successful"));
    // A single OK button: the box informs and leaves the caller no answer to evaluate.
    QCOMPARE(box->buttons().size(), 1);
    QCOMPARE(box->standardButton(box->buttons().first()), QMessageBox::Ok);
}

void TestDialogs::textStaysPlainWithLineBreaks() {
    // A lone CR counts as one line break and CR LF as one too, so "\r\r" becomes "\n\n" while
    // "\r\n" becomes a single "\n". Replacing CR and LF one by one would double the breaks.
    const QString summary = "Errors occurred:\r\rFailed renaming /d/<b>a</b> to b\r\n"
                            "No new name given for /d/c\r\n";
    const auto box = MakeMessageBox(TMessageKind::ErrorDialog, summary, nullptr);
    // Plain text shows a file name that looks like markup letter by letter; Qt's automatic
    // detection could take it for rich text and swallow the tags.
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QCOMPARE(box->text(), QString("Errors occurred:\n\nFailed renaming /d/<b>a</b> to b\n"
                                  "No new name given for /d/c\n"));
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
