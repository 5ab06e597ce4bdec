#include "renaming/renamereason.h"

#include "platform/durablefile.h"

#include <QCoreApplication>

#include <cerrno>

namespace reason {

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
QString TooLong() {
    return Tr(QT_TRANSLATE_NOOP("TRenameReason", "the name is too long"));
}

QString Refusal(const QString& name)
{
    if (name.contains(u'/'))
        return Slash();
    if (name.contains(QChar(0)))
        return Tr(QT_TRANSLATE_NOOP("TRenameReason", "the name may not contain NUL"));
    if (name.isEmpty() || name == u"." || name == u"..")
        return Tr(QT_TRANSLATE_NOOP("TRenameReason", "the name may not be \".\" or \"..\""));
    if (name.toUtf8().size() > kMaxNameBytes)
        return TooLong();
    return {};
}

QString ForError(int error)
{
    switch (error) {
    case EEXIST:
    case ENOTEMPTY:
        return Exists();
    case EACCES:
    case EPERM:
        return Denied();
    case ENOENT:
        return Gone();
    case ENAMETOOLONG:
        return TooLong();
    default:
        return QString::fromStdString(platform::SystemMessage(error));
    }
}

QString FailedLine(const QString& oldPath, const QString& newName, const QString& why)
{
    return QCoreApplication::translate("TWorkingSet", "Failed renaming %1 to %2")
               .arg(oldPath, newName) +
           QStringLiteral(": ") + why;
}

} // namespace reason
