// SPDX-License-Identifier: GPL-3.0-or-later
#include "renaming/namerules.h"

#include "renaming/renamereason.h"
#include "text/names.h"

#include <QCoreApplication>

// Works out what one line of the edit list asks of its file: the new name first, then the rule
// that name falls under. The keep test comes first, so an unchanged line builds no new string.
bool LineKeepsName(const QString& current, QStringView text, bool extensionsShown) {
    if (text.isEmpty())
        return false;
    if (extensionsShown)
        return text == current;
    // Only the last dot counts: in "a.tar.gz" it is at 5, so just the text "a.tar" keeps the name.
    // Without a dot the whole name must match.
    const qsizetype dot = current.lastIndexOf(u'.');
    const qsizetype stem = dot < 0 ? current.size() : dot;
    return text.size() == stem && QStringView(current).left(stem) == text;
}

QString NewNameOfLine(const QString& current, QStringView text, bool extensionsShown) {
    if (LineKeepsName(current, text, extensionsShown))
        return current;
    return NewNameOfChangedLine(current, text, extensionsShown);
}

QString NewNameOfChangedLine(const QString& current, QStringView text, bool extensionsShown) {
    if (text.isEmpty())
        return {};
    return extensionsShown ? text.toString() : text.toString() + ExtensionOf(current);
}

TLineRule LineRuleOf(const QString& current, const QString& newName) {
    if (newName.isEmpty())
        return TLineRule::NoName;
    // Compared before the refusal test, so a line that leaves its file alone is never refused.
    if (newName == current)
        return TLineRule::KeepsName;
    if (!reason::Refusal(newName).isEmpty())
        return TLineRule::Refused;
    return TLineRule::Renames;
}

QString LineCountReason(qsizetype lines, qsizetype files) {
    return QCoreApplication::translate(
               "TWorkingSet", "Number of filenames (%1) is not equal to the original number (%2)")
        .arg(lines)
        .arg(files);
}
