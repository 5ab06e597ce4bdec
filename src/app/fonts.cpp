#include "app/fonts.h"

#include <QStringList>

QFont NamedFont(const QString& family, int pointSize, QFontDatabase::SystemFont fallback) {
    // An exact family only: fontconfig would otherwise answer with any substitute.
    if (QFontDatabase::families().contains(family, Qt::CaseInsensitive))
        return QFont(family, pointSize);
    QFont font = QFontDatabase::systemFont(fallback);
    font.setPointSize(pointSize);
    return font;
}
