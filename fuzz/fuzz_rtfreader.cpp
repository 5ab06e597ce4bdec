// SPDX-License-Identifier: GPL-3.0-or-later
// The import's readers: any bytes, as RTF and as a plain-text file.
#include "fuzzcheck.h"
#include "import/rtfreader.h"
#include "import/textdecoding.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // A names file whose characters cannot all be written to disk would break
    // the line-for-line match with the files: no lone surrogates.
    const QString rtf = RtfToPlainText(bytes);
    FUZZ_CHECK(QStringView(rtf).isValidUtf16());
    const QString text = DecodeFileText(bytes);
    FUZZ_CHECK(QStringView(text).isValidUtf16());
    // Valid UTF-8 without a byte-order mark comes back unchanged. NUL bytes,
    // which no name holds, may mark UTF-16 without a byte-order mark instead.
    if (IsValidUtf8(bytes) && !bytes.startsWith("\xEF\xBB\xBF") && !bytes.startsWith("\xFF\xFE") &&
        !bytes.startsWith("\xFE\xFF") && !bytes.contains('\0'))
        FUZZ_CHECK(text == QString::fromUtf8(bytes));
    return 0;
}
