// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>

// The part of a name before its last "."; the whole name when it has none;
// empty when the last "." is the first character (".profile").
QString RemoveExtension(const QString& name);
// The same part as a view into the name.
QStringView StemOf(const QString& name);

// From the last "." to the end, dot included; empty when the name has none.
// RemoveExtension(name) + ExtensionOf(name) == name.
QString ExtensionOf(const QString& name);

// The name in the system's form (UTF-8), written into `bytes` and reusing its
// storage: a walk over many names allocates nothing for plain ASCII ones.
void AssignSystemName(const QString& name, std::string& bytes);
