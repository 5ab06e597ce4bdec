#include "app/dialogs.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

QString ApplicationTitle() {
    return QStringLiteral("Namorex");
}

std::unique_ptr<QMessageBox> MakeMessageBox(TMessageKind kind, const QString& text,
                                            QWidget* parent) {
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    const QMessageBox::Icon icon =
        kind == TMessageKind::Information ? QMessageBox::NoIcon : QMessageBox::Critical;
    const QString title =
        kind == TMessageKind::ErrorDialog ? QCoreApplication::translate("TDialogs", "Error")
                                           : ApplicationTitle();
    auto box = std::make_unique<QMessageBox>(icon, title, shown, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    return box;
}

void TQtDialogs::Run(TMessageKind kind, const QString& text) {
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

std::optional<QString> TQtDialogs::ChooseDirectory(const QString& caption, const QString& start) {
    const QString chosen = QFileDialog::getExistingDirectory(
        FParent, caption, start, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (chosen.isEmpty())
        return std::nullopt;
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

bool TQtDialogs::AskDiscard(const QString& text) {
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), text,
                    QMessageBox::Discard | QMessageBox::Cancel, FParent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Discard;
}
