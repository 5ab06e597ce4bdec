// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class TNameList;

// The text of a list exactly as typed: lines joined with "\n", non-breaking
// spaces and all, which are ordinary characters of a file name.
QString ListText(const TNameList& list);

// The first line of a list by the list's line rules (empty for an empty list).
QString FirstListLine(const TNameList& list);
