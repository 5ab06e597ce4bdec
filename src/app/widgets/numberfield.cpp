// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/numberfield.h"

#include <QSpinBox>
#include <algorithm>

// Parses the field's text, without prefix and suffix, in the field's own locale, then clamps the
// result.
int NumberFieldValue(const QSpinBox& field) {
    bool ok = false;
    const int value = field.locale().toInt(field.cleanText(), &ok);
    if (!ok)
        return field.minimum();
    return std::clamp(value, field.minimum(), field.maximum());
}
