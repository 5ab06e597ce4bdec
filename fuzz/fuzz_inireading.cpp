// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: any bytes as the file, then a save and a second reading.
#include "fuzzcheck.h"
#include "settings/inistore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

// Saving syncs the file to disk; on a memory file system that costs nothing,
// which keeps the runs fast.
const QString& FilePath() {
    static QTemporaryDir inMemory(QStringLiteral("/dev/shm/namorex-fuzz-XXXXXX"));
    static QTemporaryDir onDisk;
    static const QString path = (inMemory.isValid() ? inMemory : onDisk).filePath("namorex.ini");
    return path;
}

// Keys as the program names them: component names.
const char* const kKeys[] = {"TabIndex", "edDir", "WindowWidth", "cmbSorting", "miFiles", "a"};

QString CutAtLineEnd(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'\r' || text[i] == u'\n' || text[i] == u'\0')
            return text.first(i);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const QString section =
        input.ConsumeBool() ? QStringLiteral("LastRun") : QStringLiteral("Other");
    const QString key = QString::fromLatin1(kKeys[input.ConsumeIntegralInRange<int>(0, 5)]);
    const QString value = QString::fromStdString(input.ConsumeRandomLengthString(64));
    const std::string file = input.ConsumeRemainingBytesAsString();
    {
        QFile out(FilePath());
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(file.data(), qint64(file.size())) != qint64(file.size()))
            std::abort();
    }

    TIniStore store(FilePath());
    const QString before = store.ReadString(section, key, QStringLiteral("\x01missing"));
    const int number = store.ReadInteger(section, key, -7);
    const bool flag = store.ReadBool(section, key, true);
    // Saving what was read writes the file back byte for byte.
    FUZZ_CHECK(store.Save());
    {
        QFile saved(FilePath());
        FUZZ_CHECK(saved.open(QIODevice::ReadOnly));
        FUZZ_CHECK(saved.readAll() == QByteArray(file.data(), qsizetype(file.size())));
    }
    {
        const TIniStore again(FilePath());
        FUZZ_CHECK(again.ReadString(section, key, QStringLiteral("\x01missing")) == before);
        FUZZ_CHECK(again.ReadInteger(section, key, -7) == number);
        FUZZ_CHECK(again.ReadBool(section, key, true) == flag);
    }
    // A written value comes back as written, up to its first line end.
    store.WriteString(section, "written", value);
    FUZZ_CHECK(store.ReadString(section, "written", QString()) == CutAtLineEnd(value));
    FUZZ_CHECK(store.Save());
    const TIniStore again(FilePath());
    FUZZ_CHECK(again.ReadString(section, "written", QString()) == CutAtLineEnd(value));
    FUZZ_CHECK(again.ReadString(section, key, QStringLiteral("\x01missing")) == before);
    return 0;
}
