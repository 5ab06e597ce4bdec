#pragma once

#include <QString>

class QPlainTextEdit;

// The whole text of a list box exactly as it stands, each visible line break
// as "\n". toPlainText() is not used: it turns non-breaking spaces into plain
// spaces, which would change names. A line separator (Shift+Enter) breaks the
// line on screen, so it ends a line here too.
QString ListText(const QPlainTextEdit& list);

// The first line of a list box by the list's line rules (empty for an empty box).
QString FirstListLine(const QPlainTextEdit& list);
