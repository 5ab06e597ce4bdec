#include "app/listtext.h"
#include "app/tfrmnamorex.h"
#include "figures.h"
#include "fixtures.h"
#include "listing/filehandling.h"
#include "text/textlines.h"
#include "timing.h"

#include <QDir>
#include <QPlainTextEdit>
#include <sys/resource.h>

namespace {

double PeakMemoryMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// A dialog seam that answers nothing: a benchmark run must never wait on a box.
class TSilentDialogs : public TDialogs {
public:
    void ShowError(const QString& text) override { errors.append(text); }
    void ShowInformation(const QString& text) override { messages.append(text); }
    void ShowErrorDialog(const QString& text) override { errors.append(text); }
    std::optional<QString> ChooseDirectory(const QString&, const QString&) override { return {}; }
    std::optional<QString> ChooseOpenFile() override { return {}; }
    QString ClipboardText() override { return {}; }
    bool AskDiscard(const QString&) override { return true; }
    QStringList errors, messages;
};

} // namespace

void MeasureWindow(const BenchSettings& settings, std::vector<Figure>& figures)
{
    const QString directory = settings.directory + "/window";
    QDir().mkpath(directory);
    CreatePictureFiles(directory, settings.files);
    const QString pattern = directory + "/*";
    const double memoryBefore = PeakMemoryMb();

    TSilentDialogs dialogs;
    TfrmNamorex form(&dialogs);
    form.ui->edDir->setText(directory);
    const double select = MedianMs(settings.repeat, [&] { form.btnSelectClick(); });
    const qsizetype listed = CountTextLines(ListText(*form.ui->memEdit));
    const bool selectSane = listed == settings.files && dialogs.errors.isEmpty();
    const double peakListed = PeakMemoryMb();

    // The floor: the listing itself and the same text put into two plain boxes.
    QPlainTextEdit first, second;
    qsizetype floorLines = 0;
    const double floor = MedianMs(settings.repeat, [&] {
        const QString text = ListDirectory(pattern, TListOptions{});
        first.setPlainText(text);
        second.setPlainText(text);
        floorLines = first.document()->blockCount();
    });
    first.clear();
    second.clear();

    figures.push_back({"Select files in the window", select, floor, 1.3, "ms",
                       selectSane && floorLines >= settings.files});
    // The memory bound holds up to 100,000 names; beyond that the figure is shown as measured.
    figures.push_back({"Peak memory, names listed in the window", peakListed, 0,
                       settings.files <= 100000 ? 200.0 : 0.0, "MB", peakListed >= memoryBefore});

    // The rest of the main job through the window, timed once each.
    auto once = [&](const char* name, const std::function<void()>& step, const std::function<bool()>& check) {
        const double ms = MedianMs(1, step);
        figures.push_back({name, ms, 0, 0, "ms", check()});
    };
    form.ui->pcActions->setCurrentIndex(1); // Insert at start
    form.ui->edInsert->setText(QStringLiteral("Trip "));
    once("Perform action (insert) in the window", [&] { form.btnActionClick(); },
         [&] { return ListText(*form.ui->memEdit).startsWith(QStringLiteral("Trip ")); });
    once("Rename files from the window", [&] { form.btnRenameClick(); },
         [&] { return dialogs.errors.isEmpty() && dialogs.messages.value(0) == QStringLiteral("Rename successful"); });
    once("Revert in the window", [&] { form.btnRevertClick(); },
         [&] { return !ListText(*form.ui->memEdit).startsWith(QStringLiteral("Trip ")); });
    once("Rename back from the window", [&] { form.btnRenameClick(); },
         [&] { return dialogs.errors.isEmpty() && dialogs.messages.size() == 2; });
    figures.push_back({"Peak memory after the whole job", PeakMemoryMb(), 0, 0, "MB", true});
}
