// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QDialog;
class QFileDialog;
class QMessageBox;
class QWidget;

// The application title: the program's name and the caption of the error box
// and of every information message.
QString ApplicationTitle();

// Every modal box and chooser the window opens goes through this seam, so tests
// can answer them in advance instead of blocking on a modal box.
class TDialogs {
public:
    virtual ~TDialogs() = default;

    // The error box for a command that could not go on: error icon, the
    // application title as caption, one OK button.
    virtual void ShowError(const QString& text) = 0;
    // The information message: application title as caption, no icon, one OK button.
    virtual void ShowInformation(const QString& text) = 0;
    // The error dialog of a rename summary: title "Error", error icon, one OK button.
    virtual void ShowErrorDialog(const QString& text) = 0;
    // The error dialog of a rename that left problems: the summary's text, of
    // which `problems` are the last lines, and how many files were renamed.
    virtual void ShowRenameProblems(const QString& text, const QStringList& problems,
                                    qsizetype renamed) = 0;

    // The folder chooser; the chosen folder's full path, nothing when cancelled.
    // An empty start means no initial selection.
    virtual std::optional<QString> ChooseDirectory(const QString& caption,
                                                   const QString& start) = 0;
    // The open-file dialog for a text file (no filter, no initial directory).
    virtual std::optional<QString> ChooseOpenFile() = 0;
    // The clipboard's plain text; empty when it holds no text.
    virtual QString ClipboardText() = 0;
    // A question with the buttons Discard and Cancel (Cancel the default and
    // the Escape answer): true when the user chose Discard.
    virtual bool AskDiscard(const QString& text) = 0;

    // Rename files while the edit list has marked lines: rename the other
    // lines, rename as a plan (offered only when every marked line is a swap
    // or a shift), or cancel (the default and the Escape answer).
    enum class TProblemsAnswer { Cancel, RenameOthers, RenameAsPlan };
    virtual TProblemsAnswer AskRenameWithProblems(const QString& text, bool offerPlan) = 0;
    // A question with the buttons Undo and Not now (Not now the default and the
    // Escape answer): true when the user chose Undo.
    virtual bool AskUndoNow(const QString& text) = 0;
    // A question with the buttons Rename and Cancel (Cancel the default and the
    // Escape answer): true when the user chose Rename. Unanswered: Cancel.
    virtual bool AskRenameAnyway(const QString& text) { return (void)text, false; }
};

// The kinds of message box, as built by MakeMessageBox.
enum class TMessageKind { ErrorBox, Information, ErrorDialog };

// A message box of the kind, ready to be run: the text is shown as plain text
// (a file name never turns into markup) with its CR, LF and CR LF line breaks.
std::unique_ptr<QMessageBox> MakeMessageBox(TMessageKind kind, const QString& text,
                                            QWidget* parent);

// The error dialog of a rename that left problems, ready to be run: the text
// before the problem lines as in the message box, the problem lines (the
// text's last lines) in a scrolling list, and how many lines failed and how
// many files were renamed (when known, i.e. not negative). It fits the
// screen however many lines failed.
std::unique_ptr<QDialog> MakeProblemsBox(const QString& text, const QStringList& problems,
                                         qsizetype renamed, QWidget* parent);

// The question before discarding edited names: the button that discards
// reads "Discard" under every desktop theme.
std::unique_ptr<QMessageBox> MakeDiscardQuestion(const QString& text, QWidget* parent);

// The question of Rename files with marked lines: Rename, Cancel and, when
// offered, the plan's button; Cancel is the default and the Escape answer.
std::unique_ptr<QMessageBox> MakeProblemsQuestion(const QString& text, bool offerPlan,
                                                  QWidget* parent);
// The answer that a button of that question stands for.
TDialogs::TProblemsAnswer ProblemsAnswerOf(const QMessageBox& box);

// The folder chooser, ready to be run: the caption, starting in the folder,
// folders only, no button that makes a new folder.
std::unique_ptr<QFileDialog> MakeFolderChooser(const QString& caption, const QString& start,
                                               QWidget* parent);

// The real boxes and choosers on Qt's message box, file dialog and clipboard.
class TQtDialogs final : public TDialogs {
public:
    explicit TQtDialogs(QWidget* parent = nullptr) : FParent(parent) {}
    void setParent(QWidget* parent) { FParent = parent; }

    void ShowError(const QString& text) override;
    void ShowInformation(const QString& text) override;
    void ShowErrorDialog(const QString& text) override;
    void ShowRenameProblems(const QString& text, const QStringList& problems,
                            qsizetype renamed) override;
    std::optional<QString> ChooseDirectory(const QString& caption, const QString& start) override;
    std::optional<QString> ChooseOpenFile() override;
    QString ClipboardText() override;
    bool AskDiscard(const QString& text) override;
    TProblemsAnswer AskRenameWithProblems(const QString& text, bool offerPlan) override;
    bool AskUndoNow(const QString& text) override;
    bool AskRenameAnyway(const QString& text) override;

private:
    void Run(TMessageKind kind, const QString& text);

    QWidget* FParent;
};
