// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/names.h"

// Cuts names at their last dot and turns them into UTF-8 bytes: "a.tar.gz" gives "a.tar" and
// ".gz".
QString RemoveExtension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

// The view is valid only while the name lives unchanged.
QStringView StemOf(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QStringView(name) : QStringView(name).left(dot);
}

QString ExtensionOf(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

// Copies ASCII units directly; the first other character discards that work and converts the whole
// name.
void AssignSystemName(const QString& name, std::string& bytes) {
    const QChar* text = name.constData();
    const qsizetype length = name.size();
    bytes.resize(std::size_t(length));
    for (qsizetype i = 0; i < length; ++i) {
        if (text[i].unicode() >= 0x80) {
            const QByteArray utf8 = name.toUtf8();
            bytes.assign(utf8.constData(), std::size_t(utf8.size()));
            return;
        }
        bytes[std::size_t(i)] = char(text[i].unicode());
    }
}
