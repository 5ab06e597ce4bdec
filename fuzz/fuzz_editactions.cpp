// SPDX-License-Identifier: GPL-3.0-or-later
// The five edit actions with any options on any text.
#include "editing/editactions.h"
#include "fuzzcheck.h"
#include "text/textlines.h"

#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

// A single-line box's text: any characters but line breaks.
QString FieldText(FuzzedDataProvider& input) {
    QString text = QString::fromStdString(input.ConsumeRandomLengthString(16));
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

// A number field's value; mostly in the window's range, sometimes anything.
int Number(FuzzedDataProvider& input, int low, int high) {
    return input.ConsumeBool() ? input.ConsumeIntegralInRange(low, high)
                               : input.ConsumeIntegral<int>();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    TEditActionOptions options;
    options.action = TEditAction(input.ConsumeIntegralInRange(0, 5));
    options.replace.findText = FieldText(input);
    options.replace.replaceWith = FieldText(input);
    options.replace.deleteText = input.ConsumeBool();
    options.replace.ignoreCase = input.ConsumeBool();
    options.insert.text = FieldText(input);
    options.insert.position = TInsertPosition(input.ConsumeIntegralInRange(0, 2));
    options.insert.atChar = Number(input, 1, 255);
    options.remove.count = Number(input, 1, 255);
    options.remove.mode = TDeleteMode(input.ConsumeIntegralInRange(0, 2));
    options.remove.fromChar = Number(input, 1, 255);
    options.capitalize = TCapitalizeMode(input.ConsumeIntegralInRange(0, 3));
    options.numbering.startNumber = Number(input, 1, 2000);
    // The pad width makes that many zeros: kept to what a number field allows.
    options.numbering.padWidth = input.ConsumeIntegralInRange(-1, 300);
    options.numbering.separator = FieldText(input);
    options.numbering.underscoreToSpace = input.ConsumeBool();
    options.numbering.position = TNumberingPosition(input.ConsumeIntegralInRange(-1, 3));
    options.numbering.insertPos = Number(input, 1, 255);
    // The list itself: UTF-8 as typed or pasted, or raw UTF-16 units.
    const bool rawUnits = input.ConsumeBool();
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    const QString text = rawUnits
                             ? QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data()),
                                                  qsizetype(bytes.size() / 2))
                             : QString::fromStdString(bytes);

    const QString result = PerformEditAction(text, options);
    if (qEnvironmentVariableIsSet("NAMOREX_FUZZ_SHOW"))
        std::fprintf(stderr,
                     "action %d\nfind [%s] with [%s] delete %d case %d\ninsert [%s] %d at %d\n"
                     "delete %d mode %d from %d\ncapitalize %d\nnumber from %d pad %d "
                     "[%s] %d position %d at %d\ntext   [%s]\nresult [%s]\n",
                     int(options.action), fuzzcheck::Shown(options.replace.findText).constData(),
                     fuzzcheck::Shown(options.replace.replaceWith).constData(),
                     options.replace.deleteText, options.replace.ignoreCase,
                     fuzzcheck::Shown(options.insert.text).constData(),
                     int(options.insert.position), options.insert.atChar, options.remove.count,
                     int(options.remove.mode), options.remove.fromChar, int(options.capitalize),
                     options.numbering.startNumber, options.numbering.padWidth,
                     fuzzcheck::Shown(options.numbering.separator).constData(),
                     options.numbering.underscoreToSpace, int(options.numbering.position),
                     options.numbering.insertPos, fuzzcheck::Shown(text).constData(),
                     fuzzcheck::Shown(result).constData());
    // One line for each line, each ended by CR LF.
    FUZZ_CHECK(CountTextLines(result) == CountTextLines(text));
    FUZZ_CHECK(fuzzcheck::AllCrLf(result));
    // Whole characters in, whole characters out.
    if (QStringView(text).isValidUtf16())
        FUZZ_CHECK(QStringView(result).isValidUtf16());
    // Case changes map one character to one.
    if (options.action == TEditAction::Capitalize)
        FUZZ_CHECK(SplitTextLines(result).join(u'\n').size() ==
                   SplitTextLines(text).join(u'\n').size());
    // The example box numbers the first line on its own.
    const QString example = NumberingExample(SplitTextLines(text).value(0), options.numbering);
    if (options.action == TEditAction::Numbering && !text.isEmpty() &&
        !SplitTextLines(text)[0].isEmpty())
        FUZZ_CHECK(SplitTextLines(result)[0] == example);
    return 0;
}
