// SPDX-License-Identifier: GPL-3.0-or-later
#include "renaming/renamesummary.h"

#include "text/textlines.h"

#include <QCoreApplication>

static QString Tr(const char* text) {
    return QCoreApplication::translate("TRenameSummary", text);
}

TRenameSummary MakeRenameSummary(const QStringList& problems, bool attempted, bool cancelled,
                                 qsizetype renamed, qsizetype notRenamed, const QString& success) {
    TRenameSummary summary;
    summary.problems = problems;
    const QString errors = QCoreApplication::translate("TWorkingSet", "Errors occurred:") +
                           QStringLiteral("\r\r") + JoinTextLines(problems);
    if (cancelled) {
        summary.kind = TRenameSummary::Cancelled;
        summary.message =
            Tr(QT_TRANSLATE_NOOP("TRenameSummary", "Cancelled: %1 %2 renamed, %3 not renamed."))
                .arg(renamed)
                .arg(renamed == 1 ? Tr(QT_TRANSLATE_NOOP("TRenameSummary", "file"))
                                  : Tr(QT_TRANSLATE_NOOP("TRenameSummary", "files")))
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
        summary.message = QCoreApplication::translate("TWorkingSet", "Everything's the same");
    }
    return summary;
}
