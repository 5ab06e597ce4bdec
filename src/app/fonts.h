#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QString>

// The named family at the given point size when the system has it; otherwise
// the system's own font of the given kind (UI or fixed pitch) at that size.
QFont NamedFont(const QString& family, int pointSize, QFontDatabase::SystemFont fallback);
