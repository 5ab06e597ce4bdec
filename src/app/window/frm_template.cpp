// SPDX-License-Identifier: GPL-3.0-or-later
// The Template action: names made from what the files hold, and its example.
#include "app/window/tfrmnamorex.h"
#include "ui_tfrmnamorex.h"

#include "app/widgets/listtext.h"
#include "app/widgets/longwork.h"
#include "editing/templateaction.h"

#include <QLineEdit>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <mutex>

namespace {

// Fills the example box from work done on a pool thread, so that a slow or
// huge file never holds up the window. Only the answer to the latest request
// is shown: one that arrives after the caret or the template moved on is
// dropped, and its reading is told to stop.
class TExampleReader : public QObject {
public:
    using TJob = std::function<QString(const std::atomic<bool>* cancel)>; // must not throw

    explicit TExampleReader(QLineEdit& box) : QObject(&box), FBox(box) {
        setObjectName(Name());
        FShared->receiver = this;
    }
    ~TExampleReader() override {
        Drop();
        const std::lock_guard lock(FShared->mutex);
        FShared->receiver = nullptr;
    }
    static QString Name() { return QStringLiteral("namorexExampleReader"); }
    static TExampleReader& Of(QLineEdit& box) {
        if (auto* reader = box.findChild<QObject*>(Name(), Qt::FindDirectChildrenOnly))
            return *static_cast<TExampleReader*>(reader);
        return *new TExampleReader(box);
    }

    void Show(const QString& text) {
        Drop();
        FBox.setText(text);
    }
    void Read(TJob job) {
        Drop();
        FBox.clear(); // nothing stale while the file is read
        const quint64 request = FRequest;
        FCancel = std::make_shared<std::atomic<bool>>(false);
        QThreadPool::globalInstance()->start(
            [shared = FShared, job = std::move(job), cancel = FCancel, request] {
                const QString text = job(cancel.get());
                const std::lock_guard lock(shared->mutex);
                if (auto* receiver = shared->receiver)
                    QMetaObject::invokeMethod(
                        receiver, [receiver, request, text] { receiver->Arrived(request, text); },
                        Qt::QueuedConnection);
            });
    }

private:
    // The window's side and the pool's: the pool posts only while the reader lives.
    struct TShared {
        std::mutex mutex;
        TExampleReader* receiver = nullptr;
    };

    void Drop() {
        ++FRequest;
        if (FCancel)
            *FCancel = true;
        FCancel.reset();
    }
    void Arrived(quint64 request, const QString& text) {
        if (request == FRequest)
            FBox.setText(text);
    }

    QLineEdit& FBox;
    std::shared_ptr<TShared> FShared = std::make_shared<TShared>();
    std::shared_ptr<std::atomic<bool>> FCancel;
    quint64 FRequest = 0;
};

QString NoValueText() {
    return QCoreApplication::translate("TfrmNamorex", "(no value for this file: the line stays)");
}

} // namespace

void TfrmNamorex::PerformTemplateAction() {
    // A bad template is reported before anything changes.
    const TNameTemplate nameTemplate = TNameTemplate::Parse(ui->edTemplate->text());
    const QString text = ListText(*ui->memEdit);
    const QStringList names =
        FWorkingSet.hasSelection() ? FWorkingSet.currentNames() : QStringList();
    // The files are read by several threads of the core, which count in `progress`.
    TTemplateProgress progress;
    TLongWork work(*this, tr("Reading the files..."));
    work.Follow(progress.done, ui->memEdit->lineCount(), progress.cancel);
    const TTemplateOutcome outcome = work.Run([&, directory = FWorkingSet.directory()] {
        return FillTemplateLines(text, nameTemplate, directory, names, progress);
    });
    if (outcome.cancelled)
        return; // the list and its undo stay as they were
    FUndoText = text;
    SetUndoAvailable(true);
    ui->memEdit->setPlainText(outcome.text);
    if (outcome.unchanged > 0)
        dialogs().ShowInformation(TemplateUnchangedMessage(outcome));
}

void TfrmNamorex::UpdateTemplateExample() {
    if (ui->pcActions->currentWidget() != ui->tsTemplate)
        return; // the example reads a file: only for the page in view
    TExampleReader& reader = TExampleReader::Of(*ui->edTemplateExample);
    const int lineNumber = ui->memEdit->caretLine();
    const QString lineText = ui->memEdit->lineText(lineNumber);
    std::optional<TNameTemplate> nameTemplate;
    try {
        nameTemplate = TNameTemplate::Parse(ui->edTemplate->text());
    } catch (const NamorexError& error) {
        reader.Show(error.message()); // shown while the template is being typed
        return;
    }
    const QStringList names =
        FWorkingSet.hasSelection() ? FWorkingSet.currentNames() : QStringList();
    if (!nameTemplate->neededMetadata()) {
        // Nothing to read from the file: filled at once.
        const std::optional<QString> filled =
            FillTemplateLine(lineText, lineNumber, *nameTemplate, FWorkingSet.directory(), names);
        reader.Show(filled.value_or(NoValueText()));
        return;
    }
    reader.Read([text = lineText, index = lineNumber, nameTemplate = *nameTemplate,
                 directory = FWorkingSet.directory(), names,
                 noValue = NoValueText()](const std::atomic<bool>* cancel) {
        try {
            return FillTemplateLine(text, index, nameTemplate, directory, names, cancel)
                .value_or(noValue);
        } catch (...) {
            return noValue; // out of memory, say: no example rather than a lost thread
        }
    });
}

void TfrmNamorex::ConnectTemplateHandlers() {
    connect(ui->edTemplate, &QLineEdit::textChanged, this,
            Handler(&TfrmNamorex::UpdateTemplateExample));
    connect(ui->memEdit, &TNameList::caretMoved, this,
            Handler(&TfrmNamorex::UpdateTemplateExample));
    connect(ui->pcActions, &QTabWidget::currentChanged, this,
            Handler(&TfrmNamorex::UpdateTemplateExample));
}
