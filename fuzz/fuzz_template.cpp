// SPDX-License-Identifier: GPL-3.0-or-later
// The name template: any pattern is parsed or refused with a message; a parsed
// one fills any line into a name without line breaks or NUL; literal text with
// its braces doubled comes back as it was, less what would break its line.
#include "editing/nametemplate.h"
#include "fuzzcheck.h"
#include "text/namorexerror.h"
#include "text/textlines.h"

#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

// What a name may not hold: a line break of any kind a list knows, or NUL.
bool BreaksOrNul(QChar c) {
    return c == u'\r' || c == u'\n' || c == QChar(0) || BreaksALine(c.unicode());
}

bool HasLineBreakOrNul(QStringView text) {
    for (const QChar c : text) {
        if (BreaksOrNul(c))
            return true;
    }
    return false;
}

// The length limits bytes, not characters. Invalid UTF-8 becomes replacement characters, so the
// text never holds lone surrogates.
QString Text(FuzzedDataProvider& input, std::size_t length) {
    return QString::fromStdString(input.ConsumeRandomLengthString(length));
}

// Values for every field, or for none, as the input chooses.
TFileMetadata Metadata(FuzzedDataProvider& input) {
    TFileMetadata m;
    // Leaving here keeps the default values, which tests templates on a file without metadata.
    if (!input.ConsumeBool())
        return m;
    // Seconds of 32 bits keep the date between 1901 and 2038.
    const QDateTime date =
        QDateTime::fromSecsSinceEpoch(input.ConsumeIntegral<std::int32_t>(), Qt::UTC);
    m.modified = date;
    m.taken = date;
    m.camera = Text(input, 24);
    m.width = input.ConsumeIntegral<int>();
    m.height = input.ConsumeIntegral<int>();
    m.artist = Text(input, 24);
    m.album = Text(input, 24);
    m.title = Text(input, 24);
    m.genre = Text(input, 24);
    m.year = input.ConsumeIntegral<int>();
    m.track = input.ConsumeIntegralInRange(1, 1'000'000);
    return m;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const QString pattern = Text(input, 200);
    const QString line = Text(input, 64);
    const QString fileName = Text(input, 32);
    const TFileMetadata metadata = Metadata(input);

    try {
        const TNameTemplate parsed = TNameTemplate::Parse(pattern);
        FUZZ_CHECK(!parsed.parts().empty());
        const std::optional<QString> name =
            parsed.Fill(line, fileName, input.ConsumeIntegral<qsizetype>() & 0xFFFFFF, metadata);
        if (name)
            FUZZ_CHECK(!HasLineBreakOrNul(*name));
    } catch (const NamorexError& error) {
        FUZZ_CHECK(!error.message().isEmpty());
    }

    if (!pattern.isEmpty()) {
        QString literal = pattern;
        literal.replace(QStringLiteral("{"), QStringLiteral("{{"))
            .replace(QStringLiteral("}"), QStringLiteral("}}"));
        const std::optional<QString> same = TNameTemplate::Parse(literal).Fill(line, {}, 0, {});
        QString expected = pattern;
        expected.removeIf(BreaksOrNul);
        if (!same || *same != expected) {
            std::fprintf(stderr, "literal %s came back as %s\n",
                         fuzzcheck::Shown(pattern).constData(),
                         same ? fuzzcheck::Shown(*same).constData() : "nothing");
            std::abort();
        }
    }
    return 0;
}
