// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/dialogs.h"
#include "app/widgets/folderdrop.h"
#include "support/fixturefiles.h"
#include "support/windowfixture.h"

#include <QDir>
#include <QFileDialog>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

// A folder dropped from a file manager is listed as Select files lists it; the
// folder chooser starts where the user is and makes no folders.
class TestFolderDrop : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and again for each data row, so no row sees
    // files left by another.
    void init();
    void droppedFolder_data();
    void droppedFolder();
    void dropOntoTheWindow_data();
    void dropOntoTheWindow();
    void textDropStaysWithTheList();
    void dropWithKeptEditsChangesNothing();
    void folderChooser_data();
    void folderChooser();

private:
    QString path(const QString& name) const { return FDir->filePath(name); }
    // Assigning a new directory in init() destroys the previous one, which removes its files from
    // disk.
    std::unique_ptr<QTemporaryDir> FDir;
};

void TestFolderDrop::init() {
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    fixture::MakeDirectory(path("photos"));
    fixture::MakeFile(path("photos/one.jpg"));
    fixture::MakeFile(path("photos/two.jpg"));
    fixture::MakeFile(path("loose.txt"));
}

static std::unique_ptr<QMimeData> UrlsOf(const QList<QUrl>& urls) {
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    return data;
}

// Qt Test calls a data function before init(), so the directory of the row does not exist yet. The
// rows therefore hold "<dir>", and the test replaces it with the real path.
void TestFolderDrop::droppedFolder_data() {
    QTest::addColumn<QStringList>("dropped"); // "<dir>" the test directory; "http:" a remote item
    QTest::addColumn<QString>("folder");      // empty: the drop is refused
    QTest::newRow("a folder") << QStringList{"<dir>/photos"} << "<dir>/photos";
    QTest::newRow("a file lists its folder")
        << QStringList{"<dir>/photos/one.jpg"} << "<dir>/photos";
    // The order decides: loose.txt comes first and lies in the test directory itself, so that
    // directory is the answer and not photos.
    QTest::newRow("the first of several")
        << QStringList{"<dir>/loose.txt", "<dir>/photos"} << "<dir>";
    QTest::newRow("a missing item is passed over")
        << QStringList{"<dir>/gone", "<dir>/photos"} << "<dir>/photos";
    // A remote item names no local folder, so the drop as a whole is refused.
    QTest::newRow("nothing local") << QStringList{"http:"} << "";
    QTest::newRow("only a missing item") << QStringList{"<dir>/gone"} << "";
}

void TestFolderDrop::droppedFolder() {
    QFETCH(QStringList, dropped);
    QFETCH(QString, folder);
    QList<QUrl> urls;
    // The item is a copy, because replace() changes the string it is called on. "<dir>/gone"
    // becomes a file URL to a path that init() never made.
    for (QString item : dropped)
        urls.append(item == "http:" ? QUrl("https://example.org/photos/")
                                    : QUrl::fromLocalFile(item.replace("<dir>", FDir->path())));
    // The mime data is a temporary that lives to the end of this statement, which is long enough
    // because the result holds its own string.
    const std::optional<QString> found = DroppedFolder(*UrlsOf(urls));
    if (folder.isEmpty()) {
        QVERIFY(!found);
    } else {
        QVERIFY(found);
        QCOMPARE(*found, QDir::toNativeSeparators(folder.replace("<dir>", FDir->path())));
    }
}

void TestFolderDrop::dropOntoTheWindow_data() {
    QTest::addColumn<QString>("onto"); // the control under the drop
    QTest::addColumn<QString>("item");
    QTest::newRow("folder on the edit list") << "memEdit"
                                             << "photos";
    QTest::newRow("file on the directory box") << "edDir"
                                               << "photos/two.jpg";
    QTest::newRow("folder on the actions") << "pcActions"
                                           << "photos";
}

// Plays a drag in the order a window sees it, first the enter event and then the drop, both
// delivered at once by sendEvent. The result is true only if both were accepted.
static bool Drop(QWidget& onto, const QMimeData& data) {
    const QPoint at = onto.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(&onto, &enter);
    // A widget that refuses the enter event gets no drop from a real drag either, so none is sent
    // here.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(&onto, &drop);
    return drop.isAccepted();
}

void TestFolderDrop::dropOntoTheWindow() {
    QFETCH(QString, onto);
    QFETCH(QString, item);
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    // A different path is put in the box first, so the later check shows that the drop replaced
    // it.
    ui.edDir->setText("/somewhere/else");
    QWidget* target = window.form->findChild<QWidget*>(onto);
    QVERIFY(target);
    // Qt delivers drags over a scrolling text widget to its viewport and not to the outer widget,
    // so the events are sent there as well.
    if (auto* list = qobject_cast<TNameList*>(target))
        target = list->viewport();
    const auto data = UrlsOf({QUrl::fromLocalFile(path(item))});
    QVERIFY(Drop(*target, *data));
    // Only the start is compared, which leaves room for text after the folder. For the two.jpg row
    // this shows that the box takes the file's folder.
    QVERIFY(ui.edDir->text().startsWith(QDir::toNativeSeparators(path("photos"))));
    QCOMPARE(ui.memOrig->toPlainText(), QString("one.jpg\ntwo.jpg\n"));
    // The edit list shows the names without extensions, so one.jpg stands there as "one" while the
    // original list keeps it whole.
    QCOMPARE(ui.memEdit->toPlainText(), QString("one\ntwo\n"));
    QVERIFY(window.dialogs.calls.isEmpty());
}

// Plain text dragged into the edit list is still typed there.
void TestFolderDrop::textDropStaysWithTheList() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    QMimeData text;
    text.setText("dropped");
    QVERIFY(Drop(*ui.memEdit->viewport(), text));
    // The text lands in the edit list, and the two checks after it show that it was not also taken
    // for a folder to list.
    QCOMPARE(ui.memEdit->toPlainText(), QString("dropped"));
    QVERIFY(ui.edDir->text().isEmpty());
    QVERIFY(ui.memOrig->toPlainText().isEmpty());
}

// Kept edits: the box still shows what is listed, nothing is listed.
void TestFolderDrop::dropWithKeptEditsChangesNothing() {
    TWindowFixture window;
    auto& ui = window.ui();
    QVERIFY(window.showActive());
    ui.memEdit->setPlainText("typed by hand\n");
    // The answer has to wait in the queue before the drop, because the question is asked while the
    // drop event is handled. False means the edits are kept.
    window.dialogs.discardAnswers.enqueue(false);
    const auto data = UrlsOf({QUrl::fromLocalFile(path("photos"))});
    // The drop still counts as accepted, although the answer then stops the listing.
    QVERIFY(Drop(*ui.memEdit->viewport(), *data));
    QCOMPARE(window.dialogs.texts(TDialogRecorder::DiscardQuestion),
             QStringList{"Discard the edited names?"});
    QVERIFY(ui.edDir->text().isEmpty());
    QCOMPARE(ui.memEdit->toPlainText(), QString("typed by hand\n"));
    QVERIFY(ui.memOrig->toPlainText().isEmpty());
}

void TestFolderDrop::folderChooser_data() {
    QTest::addColumn<QString>("start");
    QTest::newRow("typed directory") << "<dir>/photos";
    QTest::newRow("home") << "<home>";
}

// Qt's own chooser, as the offscreen platform offers no desktop chooser.
void TestFolderDrop::folderChooser() {
    QFETCH(QString, start);
    start.replace("<dir>", FDir->path()).replace("<home>", QDir::homePath());
    const auto chooser = MakeFolderChooser("Select target directory", start, nullptr);
    QCOMPARE(chooser->windowTitle(), QString("Select target directory"));
    QCOMPARE(chooser->fileMode(), QFileDialog::Directory);
    QVERIFY(chooser->testOption(QFileDialog::ShowDirsOnly));
    // Canonical paths are compared because the temporary or home directory may be reached through
    // a symbolic link, and then the plain strings could differ for the same folder.
    QCOMPARE(QDir(chooser->directory()).canonicalPath(), QDir(start).canonicalPath());
    chooser->show();
    // The button's visibility says something only once the dialog is on screen, since a child of a
    // hidden window is never visible.
    QVERIFY(QTest::qWaitForWindowExposed(chooser.get()));
    // This is the object name inside Qt's own dialog. A missing button is as good as a hidden one,
    // so a null result passes.
    auto* newFolder = chooser->findChild<QWidget*>("newFolderButton");
    QVERIFY(!newFolder || !newFolder->isVisible());
    chooser->reject();
}

// The window and the chooser are widgets, which need a full QApplication.
QTEST_MAIN(TestFolderDrop)
#include "tst_folderdrop.moc"
