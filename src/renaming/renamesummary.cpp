#include "renaming/renamesummary.h"

#include "text/textlines.h"

TRenameSummary MakeRenameSummary(const QStringList& problems, bool attempted, bool cancelled,
                                 qsizetype renamed, qsizetype notRenamed,
                                 const QString& success)
{
    TRenameSummary summary;
    summary.problems = problems;
    const QString errors = QStringLiteral("Errors occurred:\r\r") + JoinTextLines(problems);
    if (cancelled) {
        summary.kind = TRenameSummary::Cancelled;
        summary.message = QStringLiteral("Cancelled: %1 %2 renamed, %3 not renamed.")
                              .arg(renamed)
                              .arg(renamed == 1 ? QStringLiteral("file") : QStringLiteral("files"))
                              .arg(notRenamed);
        if (!problems.isEmpty())
            summary.message += QStringLiteral("\r\r") + errors;
    } else if (!problems.isEmpty()) {
        summary.kind = TRenameSummary::Problems;
        summary.message = errors;
    } else if (attempted) {
        summary.kind = TRenameSummary::Renamed;
        summary.message = success;
    } else {
        summary.kind = TRenameSummary::NothingChanged;
        summary.message = QStringLiteral("Everything's the same");
    }
    return summary;
}
