// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QSpinBox;

// Number fields are spin boxes set (in the form) to correct to the nearest
// value: a value outside the range is pulled to the nearest end when the field
// loses focus, and an empty text becomes the minimum.

// The value a number field stands for, read from its text as the user left it
// (also while it still has focus): a text that is not an integer reads as the
// minimum; an integer outside the range is pulled into it.
int NumberFieldValue(const QSpinBox& field);
