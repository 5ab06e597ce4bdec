/*
 * Builds and runs the modal boxes and choosers behind the TDialogs interface. The three message
 * calls go through Run, which has MakeMessageBox build a box for the kind and blocks until it is
 * closed. Folder choice likewise runs what MakeFolderChooser returns, so both builders can be used
 * without opening anything. The two questions build their own boxes and make Cancel the answer to
 * Enter and Escape. A cancelled chooser gives an empty optional, never an empty path.
 */
#include "app/dialogs.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

QString ApplicationTitle() {
    return QStringLiteral("Namorex");
}

std::unique_ptr<QMessageBox> MakeMessageBox(TMessageKind kind, const QString& text,
                                            QWidget* parent) {
    QString shown = text;
    // CR LF must go first: "a\r\nb" becomes one line break, while replacing the lone CR first
    // would turn it into two.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    const QMessageBox::Icon icon =
        kind == TMessageKind::Information ? QMessageBox::NoIcon : QMessageBox::Critical;
    // ErrorBox and ErrorDialog share the icon and differ only in this title.
    const QString title =
        kind == TMessageKind::ErrorDialog ? QCoreApplication::translate("TDialogs", "Error")
                                           : ApplicationTitle();
    // Qt's parent deletes its children too, so the caller must let go of the box before the parent
    // is destroyed.
    auto box = std::make_unique<QMessageBox>(icon, title, shown, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    return box;
}

void TQtDialogs::Run(TMessageKind kind, const QString& text) {
    // The temporary pointer lives to the end of the statement, so the box outlasts exec() and is
    // deleted right after it.
    MakeMessageBox(kind, text, FParent)->exec();
}

void TQtDialogs::ShowError(const QString& text) {
    Run(TMessageKind::ErrorBox, text);
}

void TQtDialogs::ShowInformation(const QString& text) {
    Run(TMessageKind::Information, text);
}

void TQtDialogs::ShowErrorDialog(const QString& text) {
    Run(TMessageKind::ErrorDialog, text);
}

std::unique_ptr<QFileDialog> MakeFolderChooser(const QString& caption, const QString& start,
                                               QWidget* parent) {
    auto chooser = std::make_unique<QFileDialog>(parent, caption, start);
    chooser->setFileMode(QFileDialog::Directory);
    // The desktop's own chooser where the platform offers one (its theme or a
    // portal); Qt's own otherwise, read-only, so it makes no new folders.
    chooser->setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks |
                        QFileDialog::ReadOnly);
    // Found by the object name inside Qt's own dialog; the lookup may find nothing, hence the
    // test.
    if (auto* newFolder = chooser->findChild<QWidget*>(QStringLiteral("newFolderButton")))
        newFolder->hide();
    return chooser;
}

std::optional<QString> TQtDialogs::ChooseDirectory(const QString& caption, const QString& start) {
    const std::unique_ptr<QFileDialog> chooser = MakeFolderChooser(caption, start, FParent);
    if (chooser->exec() != QDialog::Accepted || chooser->selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = chooser->selectedFiles().constFirst();
    if (chosen.isEmpty())
        return std::nullopt;
    // Qt uses "/" everywhere; this gives the platform's form, so "C:/a" becomes "C:\a" on Windows
    // and a Unix path stays as it is.
    return QDir::toNativeSeparators(chosen);
}

std::optional<QString> TQtDialogs::ChooseOpenFile() {
    const QString chosen = QFileDialog::getOpenFileName(FParent);
    if (chosen.isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(chosen);
}

QString TQtDialogs::ClipboardText() {
    return QGuiApplication::clipboard()->text();
}

bool TQtDialogs::AskRenameAnyway(const QString& text) {
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), text, QMessageBox::Cancel, FParent);
    box.setTextFormat(Qt::PlainText);
    const QAbstractButton* rename =
        box.addButton(QCoreApplication::translate("TDialogs", "Rename"), QMessageBox::AcceptRole);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    // Rename is a custom button without a standard code, so the answer is told by comparing
    // pointers; the box owns the button and must still exist here.
    return box.clickedButton() == rename;
}

bool TQtDialogs::AskDiscard(const QString& text) {
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), text,
                    QMessageBox::Discard | QMessageBox::Cancel, FParent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    // Discard is a standard button, so exec() returns its code directly; Escape or closing the box
    // gives Cancel, and so false.
    return box.exec() == QMessageBox::Discard;
}
