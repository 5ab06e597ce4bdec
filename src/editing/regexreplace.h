// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Replace with a Perl-compatible regular expression (Unicode), applied to each
// line on its own: ^ and $ match at the line's start and end, and no match
// spans a line break, so the line count never changes. A pattern that can
// match the empty string replaces as Perl's s///g does. The replacement may
// use \0 (the whole match) to \9 (a group), and $0, $12, ${12} or ${name}
// (a group by number or name; a name the pattern gives more than once stands
// for the first of its groups that took part); \\ stands for one backslash and
// $$ for one dollar, and a backslash or dollar before anything else is kept as
// it is. Every line of the result is followed by CR LF. An empty pattern
// matches nothing.
//
// Throws NamorexError, before anything is replaced, when the pattern is not
// valid ("Invalid regular expression: <reason> at character N", N counting
// characters from 1), when the replacement names a group the pattern lacks,
// or when it holds a line break.
QString ReplaceRegexInLines(const QString& text, const QString& pattern, const QString& replacement,
                            bool ignoreCase);
