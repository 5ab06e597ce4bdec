#pragma once

#include <QString>
#include <memory>
#include <optional>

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
    std::optional<QString> ChooseDirectory(const QString& caption, const QString& start) override;
    std::optional<QString> ChooseOpenFile() override;
    QString ClipboardText() override;
    bool AskDiscard(const QString& text) override;
    bool AskRenameAnyway(const QString& text) override;

private:
    void Run(TMessageKind kind, const QString& text);

    QWidget* FParent;
};
