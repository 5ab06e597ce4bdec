// SPDX-License-Identifier: GPL-3.0-or-later
#include "renaming/namerules.h"

#include "renaming/renamereason.h"
#include "text/names.h"

#include <QCoreApplication>

namespace {

// Whether the line names the file as it is, without building the new name:
// this is every line right after a listing.
bool KeepsName(const QString& current, QStringView text, bool extensionsShown) {
    if (extensionsShown)
        return text == current;
    const qsizetype dot = current.lastIndexOf(u'.');
    const qsizetype stem = dot < 0 ? current.size() : dot;
    return text.size() == stem && QStringView(current).left(stem) == text;
}

} // namespace

QString NewNameOfLine(const QString& current, QStringView text, bool extensionsShown) {
    if (text.isEmpty())
        return {};
    if (KeepsName(current, text, extensionsShown))
        return current;
    return extensionsShown ? text.toString() : text.toString() + ExtensionOf(current);
}

TLineRule LineRuleOf(const QString& current, const QString& newName) {
    if (newName.isEmpty())
        return TLineRule::NoName;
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
