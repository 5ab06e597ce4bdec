// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

// True when the bytes are a rich-text (RTF) document: they start with "{\rtf".
bool IsRtf(QByteArrayView bytes);

// The plain text of an RTF document, as a rich-text box shows it: each
// paragraph (\par, \line, \sect, \row) ends in "\n", \tab gives a tab, table
// cells of a row are joined by tabs. Font, colour and style tables, document
// information, pictures, headers, footers, footnotes, field instructions,
// list numbers, hidden text (\v) and every "\*" group are left out.
// Characters come from \uN (with its \ucN fallback skipped) or from bytes and
// \'hh escapes in the code page of the current font (\fcharset, \cpg) or of
// the document (\ansicpgN; \ansi, the default, is 1252; see codepages.h).
// Any input is safe: truncated or garbled documents give the text read so far,
// in time linear in the input.
QString RtfToPlainText(QByteArrayView rtf);
