// SPDX-License-Identifier: GPL-3.0-or-later
// The line rules of the lists: split, count and join.
#include "fuzzcheck.h"
#include "text/textlines.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Any UTF-16 units, lone surrogates included.
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    const QStringList lines = SplitTextLines(text);
    FUZZ_CHECK(CountTextLines(text) == lines.size());
    qsizetype characters = 0;
    for (const QString& line : lines) {
        FUZZ_CHECK(!fuzzcheck::HasLineBreak(line));
        characters += line.size();
    }
    // Only line breaks are dropped.
    FUZZ_CHECK(characters == text.size() - text.count(u'\r') - text.count(u'\n'));
    const QString joined = JoinTextLines(lines);
    FUZZ_CHECK(fuzzcheck::AllCrLf(joined));
    FUZZ_CHECK(SplitTextLines(joined) == lines);
    FUZZ_CHECK(SplitTextLines(JoinTextLines(lines, u"\n")) == lines);
    return 0;
}
