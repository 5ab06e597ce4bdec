// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/dialogs.h"

#include "text/textlines.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The free functions here have no tr() of their own. The context must stay "TDialogs", as in the
// direct translate calls, or the texts are not found and show untranslated.
QString Tr(const char* text) {
    return QCoreApplication::translate("TDialogs", text);
}

// A summary longer than this many lines is shown with its lines in a list.
constexpr qsizetype kLinesInABox = 20;

// CR, LF and CR LF each end a line.
QString WithLineFeeds(const QString& text) {
    QString shown = text;
    // The pair goes first: replacing the lone CR before it would turn each CR LF into two line
    // feeds and show an empty line.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

} // namespace

QString ApplicationTitle() {
    return QStringLiteral("Namorex");
}

// Builds the box without running it; the caller calls exec(). The returned pointer owns the box
// even when a parent is given, because a deleted child removes itself from its parent.
std::unique_ptr<QMessageBox> MakeMessageBox(TMessageKind kind, const QString& text,
                                            QWidget* parent) {
    const QString shown = WithLineFeeds(text);
    const QMessageBox::Icon icon =
        kind == TMessageKind::Information ? QMessageBox::NoIcon : QMessageBox::Critical;
    // Only ErrorDialog is titled "Error". ErrorBox has the same critical icon but carries the
    // program's name, and Information has no icon at all.
    const QString title = kind == TMessageKind::ErrorDialog
                              ? QCoreApplication::translate("TDialogs", "Error")
                              : ApplicationTitle();
    auto box = std::make_unique<QMessageBox>(icon, title, shown, QMessageBox::Ok, parent);
    // Otherwise Qt guesses the format, and a message holding something like "<b>" could be shown
    // as markup with the tags gone.
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    return box;
}

void TQtDialogs::Run(TMessageKind kind, const QString& text) {
    // The temporary box lives until the end of this statement, so through the whole modal exec().
    MakeMessageBox(kind, text, FParent)->exec();
}

void TQtDialogs::ShowError(const QString& text) {
    Run(TMessageKind::ErrorBox, text);
}

void TQtDialogs::ShowInformation(const QString& text) {
    Run(TMessageKind::Information, text);
}

void TQtDialogs::ShowErrorDialog(const QString& text) {
    const QString shown = WithLineFeeds(text);
    // Line feeds are counted, not lines: 20 of them still go into the plain box, 21 go on to the
    // list.
    if (shown.count(QLatin1Char('\n')) <= kLinesInABox) {
        Run(TMessageKind::ErrorDialog, text);
        return;
    }
    // A long summary: the lines after its last empty line are its problem lines.
    const qsizetype gap = shown.lastIndexOf(QLatin1String("\n\n"));
    // Without an empty line the whole text becomes the list. "A\n\nb\nc\n" has its gap at 1, so
    // mid(3) leaves "b\nc\n", which splits into "b", "c" and an empty end that is dropped below.
    QStringList lines = shown.mid(gap < 0 ? 0 : gap + 2).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    // The number of renamed files is not known here; -1 leaves that count out of the box.
    MakeProblemsBox(text, lines, -1, FParent)->exec();
}

void TQtDialogs::ShowRenameProblems(const QString& text, const QStringList& problems,
                                    qsizetype renamed) {
    MakeProblemsBox(text, problems, renamed, FParent)->exec();
}

// Lays out the message, the problem list, the counts and OK from top to bottom, then sizes the box
// to its content. Like the other Make functions it does not run the dialog; the caller does and
// owns it.
std::unique_ptr<QDialog> MakeProblemsBox(const QString& text, const QStringList& problems,
                                         qsizetype renamed, QWidget* parent) {
    // The text before the problem lines; the lines go into the list.
    QString head = WithLineFeeds(text);
    // The tail gets the same line ends as the head, or endsWith could miss it. When the text does
    // not end with the problems it stays whole in the label.
    const QString tail = WithLineFeeds(JoinTextLines(problems));
    if (!problems.isEmpty() && head.endsWith(tail))
        head.chop(tail.size());
    // Also removes the empty line that stood between the message and its problems.
    while (head.endsWith(QLatin1Char('\n')))
        head.chop(1);

    // Everything created below is parented to the box or placed in its layout, so it is freed with
    // the box.
    auto box = std::make_unique<QDialog>(parent);
    box->setWindowTitle(Tr("Error"));
    auto* layout = new QVBoxLayout(box.get());

    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(box.get());
    const int iconSize =
        box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box.get());
    icon->setPixmap(box->style()
                        ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, box.get())
                        .pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);
    top->addWidget(icon);
    auto* message = new QLabel(head, box.get());
    message->setObjectName(QStringLiteral("laMessage"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(message, 1);
    layout->addLayout(top);

    auto* list = new QPlainTextEdit(box.get());
    list->setObjectName(QStringLiteral("memProblems"));
    list->setReadOnly(true);
    // One problem stays on one row; long ones scroll sideways.
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    list->setPlainText(problems.join(QLatin1Char('\n')));
    list->setAccessibleName(Tr("Problems"));
    layout->addWidget(list, 1);

    QString counts = Tr("Lines that failed: %1.").arg(problems.size());
    // Zero is a real result and is shown; only a negative number means unknown.
    if (renamed >= 0)
        counts += u' ' + Tr("Files renamed: %1.").arg(renamed);
    auto* countsLabel = new QLabel(counts, box.get());
    countsLabel->setObjectName(QStringLiteral("laCounts"));
    countsLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(countsLabel);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, box.get());
    QObject::connect(buttons, &QDialogButtonBox::accepted, box.get(), &QDialog::accept);
    layout->addWidget(buttons);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // With the focus in the list, the arrow and page keys scroll it at once.
    list->setFocus();

    // As wide as the longest line needs and as tall as the lines, within the
    // screen's free area: the list scrolls beyond that.
    const QScreen* screen =
        parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    // The fixed size stands in when there is no screen to ask.
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const QFontMetrics metrics(list->font());
    int widest = 0;
    // Only the first 1000 lines are measured, which bounds the work for huge lists; a wider line
    // further down is reached by scrolling.
    for (const QString& line : problems.mid(0, 1000))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    // The minimum is taken as qsizetype, so the cast to int cannot overflow. At most 40 lines add
    // to the height.
    const int lines = int(qMin<qsizetype>(problems.size(), 40));
    list->setMinimumHeight(metrics.lineSpacing() * 4);
    // The list's own height hint is swapped for the height of its lines plus one spare. With a box
    // hint of 400, a list hint of 192, a spacing of 16 and 10 lines this gives 400 + 176 - 192 =
    // 384. The width is at least 420: a widest line of 500 gives 560, one of 300 gives 420.
    const QSize wanted(qMax(420, widest + 60), box->sizeHint().height() +
                                                   metrics.lineSpacing() * (lines + 1) -
                                                   list->sizeHint().height());
    // The screen limits are applied last: on 1000 by 1000 free pixels the size asked for is at
    // most 900 by 800.
    box->resize(
        qMin(wanted.width(), room.width() * 9 / 10),
        qMin(qMax(wanted.height(), box->minimumSizeHint().height()), room.height() * 8 / 10));
    return box;
}

std::unique_ptr<QFileDialog> MakeFolderChooser(const QString& caption, const QString& start,
                                               QWidget* parent) {
    auto chooser = std::make_unique<QFileDialog>(parent, caption, start);
    chooser->setFileMode(QFileDialog::Directory);
    // The desktop's own chooser where the platform offers one (its theme or a
    // portal); Qt's own otherwise, read-only, so it makes no new folders.
    chooser->setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks |
                        QFileDialog::ReadOnly);
    // The button is looked up by the object name it has in Qt's own dialog; finding none is normal
    // and changes nothing.
    if (auto* newFolder = chooser->findChild<QWidget*>(QStringLiteral("newFolderButton")))
        newFolder->hide();
    return chooser;
}

std::optional<QString> TQtDialogs::ChooseDirectory(const QString& caption, const QString& start) {
    const std::unique_ptr<QFileDialog> chooser = MakeFolderChooser(caption, start, FParent);
    // Cancelling and an empty selection both give nullopt, so a value returned from here is never
    // an empty path.
    if (chooser->exec() != QDialog::Accepted || chooser->selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = chooser->selectedFiles().constFirst();
    if (chosen.isEmpty())
        return std::nullopt;
    // Qt hands out paths with "/"; on Windows the caller gets "C:\a" for "C:/a", elsewhere the
    // path is unchanged.
    return QDir::toNativeSeparators(chosen);
}

std::optional<QString> TQtDialogs::ChooseOpenFile() {
    const QString chosen = QFileDialog::getOpenFileName(FParent);
    // getOpenFileName returns an empty string when the user cancels.
    if (chosen.isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(chosen);
}

QString TQtDialogs::ClipboardText() {
    return QGuiApplication::clipboard()->text();
}

std::unique_ptr<QMessageBox> MakeDiscardQuestion(const QString& text, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, ApplicationTitle(), text,
                                             QMessageBox::Cancel, parent);
    box->setTextFormat(Qt::PlainText);
    // A button of its own: the theme names the standard Discard button
    // otherwise ("Close without Saving"), which is not what it does here.
    QPushButton* discard = box->addButton(Tr("Discard"), QMessageBox::DestructiveRole);
    // AskDiscard recognises the button by this name, since its caption changes with the language.
    // Both places must change together.
    discard->setObjectName(QStringLiteral("btnDiscard"));
    // Enter on the freshly opened box and Escape both keep the edits; discarding takes a
    // deliberate choice.
    box->setDefaultButton(QMessageBox::Cancel);
    box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

bool TQtDialogs::AskDiscard(const QString& text) {
    const std::unique_ptr<QMessageBox> box = MakeDiscardQuestion(text, FParent);
    box->exec();
    const QAbstractButton* clicked = box->clickedButton();
    // Any other way of closing the box, including one with no button clicked, counts as no.
    return clicked && clicked->objectName() == QLatin1String("btnDiscard");
}

// Offers up to two ways to go on besides Cancel. Both have the accept role, so the role cannot
// tell them apart; ProblemsAnswerOf goes by the object names set here.
std::unique_ptr<QMessageBox> MakeProblemsQuestion(const QString& text, bool offerPlan,
                                                  QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, ApplicationTitle(), text,
                                             QMessageBox::Cancel, parent);
    box->setTextFormat(Qt::PlainText);
    QPushButton* rename = box->addButton(Tr("Rename"), QMessageBox::AcceptRole);
    rename->setObjectName(QStringLiteral("btnRenameOthers"));
    // Without the offer the button does not exist, so RenameAsPlan cannot be the answer.
    if (offerPlan) {
        QPushButton* plan =
            box->addButton(Tr("Rename with swaps and shifts"), QMessageBox::AcceptRole);
        plan->setObjectName(QStringLiteral("btnRenameAsPlan"));
    }
    box->setDefaultButton(QMessageBox::Cancel);
    box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

// Call it after exec() and while the box still exists. No click, or a button without a known name,
// is read as Cancel, so nothing is renamed by default.
TDialogs::TProblemsAnswer ProblemsAnswerOf(const QMessageBox& box) {
    const QAbstractButton* clicked = box.clickedButton();
    if (!clicked)
        return TDialogs::TProblemsAnswer::Cancel;
    if (clicked->objectName() == QLatin1String("btnRenameOthers"))
        return TDialogs::TProblemsAnswer::RenameOthers;
    if (clicked->objectName() == QLatin1String("btnRenameAsPlan"))
        return TDialogs::TProblemsAnswer::RenameAsPlan;
    return TDialogs::TProblemsAnswer::Cancel;
}

TDialogs::TProblemsAnswer TQtDialogs::AskRenameWithProblems(const QString& text, bool offerPlan) {
    const std::unique_ptr<QMessageBox> box = MakeProblemsQuestion(text, offerPlan, FParent);
    box->exec();
    return ProblemsAnswerOf(*box);
}

// The box is local and the click is read before it goes, so comparing button pointers is enough
// and no object names are needed.
bool TQtDialogs::AskUndoNow(const QString& text) {
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), text, QMessageBox::NoButton,
                    FParent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* undo =
        box.addButton(QCoreApplication::translate("TDialogs", "&Undo"), QMessageBox::AcceptRole);
    QPushButton* notNow =
        box.addButton(QCoreApplication::translate("TDialogs", "&Not now"), QMessageBox::RejectRole);
    // Enter and Escape both mean "Not now"; undoing has to be chosen.
    box.setDefaultButton(notNow);
    box.setEscapeButton(notNow);
    box.exec();
    return box.clickedButton() == undo;
}

bool TQtDialogs::AskRenameAnyway(const QString& text) {
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), text, QMessageBox::Cancel, FParent);
    box.setTextFormat(Qt::PlainText);
    const QAbstractButton* rename =
        box.addButton(QCoreApplication::translate("TDialogs", "Rename"), QMessageBox::AcceptRole);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    // True only for the Rename button itself; Cancel, Escape and closing the box all give false.
    return box.clickedButton() == rename;
}
