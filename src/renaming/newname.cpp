/*
 * Screens new names by whole-name comparison, so "..a" still passes.
 */
#include "renaming/newname.h"

bool IsPlainEntryName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(QChar(0));
}
