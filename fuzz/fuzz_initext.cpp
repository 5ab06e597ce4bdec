// SPDX-License-Identifier: GPL-3.0-or-later
// The settings text model: any bytes as the text, a few writes; what it
// writes it reads back the same, and nothing else it reads changes.
#include "fuzzcheck.h"
#include "settings/initext.h"

#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>

namespace {

// Names as the program writes them, in more than one case so that matching
// without regard to case is exercised.
const char* const kSections[] = {"LastRun", "lastrun", "Other", "s"};
const char* const kKeys[] = {"TabIndex", "TABINDEX", "edDir", "a", "k", "K"};

// The value the writes leave for a key: the last write of it counts.
std::optional<QString> Written(const QList<TIniWrite>& writes, QByteArrayView section,
                               QByteArrayView key) {
    std::optional<QString> value;
    for (const TIniWrite& write : writes) {
        if (SameIniName(write.section, section) && SameIniName(write.key, key))
            value = OneIniLine(write.value);
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    QList<TIniWrite> writes;
    for (int n = input.ConsumeIntegralInRange<int>(0, 4); n > 0; --n) {
        const QByteArray section = kSections[input.ConsumeIntegralInRange<int>(0, 3)];
        const QByteArray key = kKeys[input.ConsumeIntegralInRange<int>(0, 5)];
        writes.append({section, key, QString::fromStdString(input.ConsumeRandomLengthString(32))});
    }
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    const TIniText text(QByteArray(bytes.data(), qsizetype(bytes.size())));

    // Without writes the text comes back byte for byte; a section it lacks
    // goes after all of it.
    FUZZ_CHECK(text.Patched({}) == text.text());
    if (!text.text().toLower().contains("absent"))
        FUZZ_CHECK(text.Patched({{"Absent", "k", "v"}}).startsWith(text.text()));

    const TIniText patched(text.Patched(writes));
    for (const char* section : kSections) {
        for (const char* key : kKeys) {
            const std::optional<QString> written = Written(writes, section, key);
            const std::optional<QString> read = patched.Value(section, key);
            // A written key reads back as written; every other key as before.
            if (written)
                FUZZ_CHECK(read == written);
            else
                FUZZ_CHECK(read == text.Value(section, key));
        }
    }
    // The patched text already holds every write.
    FUZZ_CHECK(patched.Patched(writes) == patched.text());
    return 0;
}
