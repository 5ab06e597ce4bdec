// SPDX-License-Identifier: GPL-3.0-or-later
#include "renaming/renamereason.h"

#include "platform/durablefile.h"

#include <QCoreApplication>

#include <cerrno>

namespace reason {

// Puts the causes of a refused rename into words for the user. Refusal judges a new name by
// itself, ForError turns an errno value into text, and both draw on the same small sentence
// functions; FailedLine joins such a reason to the two names. Texts are looked up at each call and
// nothing is kept. The context in Tr must equal the one in the QT_TRANSLATE_NOOP marks, or the
// lookup finds no translation and gives the literal back.
static QString Tr(const char* text) {
    return QCoreApplication::translate("TRenameReason", text);
}

QString Exists() {
    return Tr(QT_TRANSLATE_NOOP("TRenameReason", "a file with that name already exists"));
}
QString SameName() {
    return Tr(QT_TRANSLATE_NOOP("TRenameReason", "another line gives the same name"));
}
QString Slash() {
    return Tr(QT_TRANSLATE_NOOP("TRenameReason", "the name may not contain /"));
}
QString Denied() {
    return Tr(QT_TRANSLATE_NOOP("TRenameReason", "permission denied"));
}
QString Gone() {
    return Tr(QT_TRANSLATE_NOOP("TRenameReason", "the file is gone"));
}
QString Replaced() {
    return Tr(
        QT_TRANSLATE_NOOP("TRenameReason", "another file has that name now; it was left as it is"));
}
QString ExistsInOtherCase() {
    return Tr(QT_TRANSLATE_NOOP("TRenameReason",
                                "a file with that name in other letter case already exists, and "
                                "this disk does not tell letter case apart"));
}
QString TooLong() {
    return Tr(QT_TRANSLATE_NOOP("TRenameReason", "the name is too long"));
}

QString Refusal(const QString& name) {
    // The first match decides, so "../a" is told about its slash and not about the dots.
    if (name.contains(u'/'))
        return Slash();
    if (name.contains(QChar(0)))
        return Tr(QT_TRANSLATE_NOOP("TRenameReason", "the name may not contain NUL"));
    if (name.isEmpty() || name == u"." || name == u"..")
        return Tr(QT_TRANSLATE_NOOP("TRenameReason", "the name may not be \".\" or \"..\""));
    // The limit counts bytes, not letters: 255 ASCII letters pass, while 128 letters "ä" take 256
    // bytes and are refused.
    if (name.toUtf8().size() > kMaxNameBytes)
        return TooLong();
    return {};
}

QString ForError(int error) {
    switch (error) {
    // A rename onto a folder that is not empty may report either of these two, so both mean that
    // the new name is taken.
    case EEXIST:
    case ENOTEMPTY:
        return Exists();
    case EACCES:
        return Denied();
    case EPERM:
        // Besides a locked folder, what a disk answers for what it cannot do.
        return Tr(QT_TRANSLATE_NOOP("TRenameReason",
                                    "the file, its folder or the disk does not allow this rename"));
    case EINVAL:
        return Tr(QT_TRANSLATE_NOOP("TRenameReason", "the disk does not accept this name"));
    case EROFS:
        return Tr(QT_TRANSLATE_NOOP("TRenameReason", "the disk is read-only"));
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return Tr(QT_TRANSLATE_NOOP("TRenameReason", "the disk is full"));
    case EIO:
        return Tr(QT_TRANSLATE_NOOP("TRenameReason",
                                    "the disk could not be read or written (was it removed?)"));
    // Part of the path is no longer a folder, so the file cannot be reached: the same text as for
    // ENOENT.
    case ENOTDIR:
        return Gone();
    case ENOTSUP:
        return Tr(QT_TRANSLATE_NOOP(
            "TRenameReason", "the disk's driver would lose what the folder holds; rename it on "
                             "another computer or after mounting the disk another way"));
    case ENOENT:
        return Gone();
    case ENAMETOOLONG:
        return TooLong();
    default:
        return QString::fromStdString(platform::SystemMessage(error));
    }
}

// Both names go in with one arg call, which fills %1 and %2 together. With two calls in a row, a
// "%2" inside the old path would be replaced by the new name.
QString FailedLine(const QString& oldPath, const QString& newName, const QString& why) {
    return QCoreApplication::translate("TWorkingSet", "Failed renaming %1 to %2")
               .arg(oldPath, newName) +
           QStringLiteral(": ") + why;
}

} // namespace reason
