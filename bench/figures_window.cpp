// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/listtext.h"
#include "app/widgets/namelist.h"
#include "app/window/tfrmnamorex.h"
#include "figures.h"
#include "fixtures.h"
#include "floors.h"
#include "text/textlines.h"
#include "timing.h"

#include <QDir>
#include <sys/resource.h>

namespace {

double PeakMemoryMb() {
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
    void ShowRenameProblems(const QString& text, const QStringList&, qsizetype) override {
        errors.append(text);
    }
    std::optional<QString> ChooseDirectory(const QString&, const QString&) override { return {}; }
    std::optional<QString> ChooseOpenFile() override { return {}; }
    QString ClipboardText() override { return {}; }
    bool AskDiscard(const QString&) override { return true; }
    TProblemsAnswer AskRenameWithProblems(const QString&, bool) override {
        return TProblemsAnswer::RenameOthers;
    }
    bool AskUndoNow(const QString&) override { return false; }
    QStringList errors, messages;
};

} // namespace

void MeasureWindow(const BenchSettings& settings, std::vector<Figure>& figures) {
    const QString directory = settings.directory + "/window";
    QDir().mkpath(directory);
    CreatePictureFiles(directory, settings.files);
    const double memoryBefore = PeakMemoryMb();

    TSilentDialogs dialogs;
    TfrmNamorex form(&dialogs);
    form.ui->edDir->setText(directory);
    form.btnSelectClick(); // once untimed: the texts the floor puts into its boxes
    const double peakListed = PeakMemoryMb(); // before the floor's boxes exist
    const QString originalText = ListText(*form.ui->memOrig);
    const QString editText = ListText(*form.ui->memEdit);

    // The floor: the bare readdir loop, and the same two texts put into two
    // plain boxes. The program's own listing is no part of it.
    const std::string native = directory.toStdString();
    TNameList first, second;
    std::size_t found = 0;
    qsizetype floorLines = 0;
    const PairedMs select = PairedMedianMs(
        settings.repeat,
        [&] {
            found = ReaddirLoop(native);
            first.setPlainText(originalText);
            second.setPlainText(editText);
            floorLines = first.lineCount();
        },
        [&] { form.btnSelectClick(); });
    first.clear();
    second.clear();
    const qsizetype listed = CountTextLines(ListText(*form.ui->memEdit));
    const bool selectSane = listed == settings.files && dialogs.errors.isEmpty();

    figures.push_back(
        {"Select files in the window", select.program, select.floor, 1.2, "ms",
         selectSane && floorLines >= settings.files && found == std::size_t(settings.files) + 2,
         "readdir + 2 boxes"});
    // The memory bound holds up to 100,000 names; beyond that the figure is shown as measured.
    figures.push_back({"Peak memory, names listed in the window", peakListed, 0,
                       settings.files <= 100000 ? 200.0 : 0.0, "MB", peakListed >= memoryBefore});

    // Perform action against its floor: the list's text read out and put back
    // with nothing done in between. Each program run starts from the listing.
    form.ui->pcActions->setCurrentIndex(1); // Insert at start
    form.ui->edInsert->setText(QStringLiteral("Trip "));
    TNameList& list = *form.ui->memEdit;
    const PairedMs action = PairedMedianMs(
        settings.repeat, [&] { list.setPlainText(ListText(list)); }, [&] { form.btnActionClick(); },
        [&] { list.setPlainText(editText); });
    figures.push_back({"Perform action (insert) in the window", action.program, action.floor, 1.3,
                       "ms",
                       ListText(list).startsWith(QStringLiteral("Trip ")) &&
                           CountTextLines(ListText(list)) == settings.files,
                       "list text out and in"});

    // The rest of the main job through the window, timed once each.
    auto once = [&](const char* name, const std::function<void()>& step,
                    const std::function<bool()>& check) {
        const double ms = MedianMs(1, step);
        figures.push_back({name, ms, 0, 0, "ms", check()});
    };
    once(
        "Rename files from the window", [&] { form.btnRenameClick(); },
        [&] {
            return dialogs.errors.isEmpty() &&
                   dialogs.messages.value(0) == QStringLiteral("Rename successful");
        });
    once(
        "Revert in the window", [&] { form.btnRevertClick(); },
        [&] { return !ListText(*form.ui->memEdit).startsWith(QStringLiteral("Trip ")); });
    once(
        "Rename back from the window", [&] { form.btnRenameClick(); },
        [&] { return dialogs.errors.isEmpty() && dialogs.messages.size() == 2; });
    figures.push_back({"Peak memory after the whole job", PeakMemoryMb(), 0, 0, "MB", true});
}
