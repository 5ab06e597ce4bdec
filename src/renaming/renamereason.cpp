#include "renaming/renamereason.h"

#include "platform/durablefile.h"

#include <cerrno>

namespace reason {

QString Refusal(const QString& name)
{
    if (name.contains(u'/'))
        return kSlash;
    if (name.contains(QChar(0)))
        return QStringLiteral("the name may not contain NUL");
    if (name.isEmpty() || name == u"." || name == u"..")
        return QStringLiteral("the name may not be \".\" or \"..\"");
    if (name.toUtf8().size() > kMaxNameBytes)
        return kTooLong;
    return {};
}

QString ForError(int error)
{
    switch (error) {
    case EEXIST:
    case ENOTEMPTY:
        return kExists;
    case EACCES:
    case EPERM:
        return kDenied;
    case ENOENT:
        return kGone;
    case ENAMETOOLONG:
        return kTooLong;
    default:
        return QString::fromStdString(platform::SystemMessage(error));
    }
}

QString FailedLine(const QString& oldPath, const QString& newName, const QString& why)
{
    return QStringLiteral("Failed renaming ") + oldPath + QStringLiteral(" to ") + newName +
           QStringLiteral(": ") + why;
}

} // namespace reason
