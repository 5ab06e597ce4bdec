#pragma once

#include <QString>

class QPlainTextEdit;

// The text of a list box exactly as it stands, every line break as "\n".
// toPlainText() would turn non-breaking spaces into plain spaces and so
// change names; this keeps every character.
QString ListText(const QPlainTextEdit& list);
