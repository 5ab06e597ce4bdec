// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/nametemplate.h"

#include "text/names.h"
#include "text/namorexerror.h"
#include "text/textlines.h"

#include <QCoreApplication>

namespace {

// A row ties the name typed between braces to its field and to the kind of format allowed after
// the colon.
struct TFieldInfo {
    QStringView name;
    TTemplateField field;
    enum Argument { NoArgument, Zeros, DateFormat, LetterCase } argument;
};

constexpr TFieldInfo Fields[] = {
    {u"name", TTemplateField::Name, TFieldInfo::NoArgument},
    {u"ext", TTemplateField::Ext, TFieldInfo::LetterCase},
    {u"n", TTemplateField::Counter, TFieldInfo::Zeros},
    {u"modified", TTemplateField::Modified, TFieldInfo::DateFormat},
    {u"taken", TTemplateField::Taken, TFieldInfo::DateFormat},
    {u"camera", TTemplateField::Camera, TFieldInfo::NoArgument},
    {u"width", TTemplateField::Width, TFieldInfo::NoArgument},
    {u"height", TTemplateField::Height, TFieldInfo::NoArgument},
    {u"artist", TTemplateField::Artist, TFieldInfo::NoArgument},
    {u"album", TTemplateField::Album, TFieldInfo::NoArgument},
    {u"title", TTemplateField::Title, TFieldInfo::NoArgument},
    {u"year", TTemplateField::Year, TFieldInfo::NoArgument},
    {u"genre", TTemplateField::Genre, TFieldInfo::NoArgument},
    {u"track", TTemplateField::Track, TFieldInfo::Zeros},
};

// The context must equal the one in the QT_TRANSLATE_NOOP marks, or the lookup misses the
// translated text.
QString Tr(const char* text) {
    return QCoreApplication::translate("TNameTemplate", text);
}

// Takes the untranslated pattern and fills %1 after the lookup, since translations are keyed by
// the pattern. ParseField relies on this not returning: it uses the field's row right after the
// check for an unknown name.
[[noreturn]] void Fail(const char* text, const QString& argument) {
    throw NamorexError(Tr(text).arg(argument));
}

// Parse joins these kinds for the whole template. Ext falls to the empty default: it needs a
// file's name but no metadata, which is why Parse tracks the need for a file separately.
TMetadataKinds KindOf(TTemplateField field) {
    switch (field) {
    case TTemplateField::Modified:
        return TMetadataKind::Modified;
    case TTemplateField::Taken:
    case TTemplateField::Camera:
    case TTemplateField::Width:
    case TTemplateField::Height:
        return TMetadataKind::Image;
    case TTemplateField::Artist:
    case TTemplateField::Album:
    case TTemplateField::Title:
    case TTemplateField::Year:
    case TTemplateField::Genre:
    case TTemplateField::Track:
        return TMetadataKind::Audio;
    default:
        return {};
    }
}

// One field's text between its braces, checked and made into a part.
TTemplatePart ParseField(QStringView inside) {
    const QString whole = QStringLiteral("{%1}").arg(inside);
    // Only the first colon separates, so a date format may hold more of them: "taken:hh:mm" gives
    // the name "taken" and the format "hh:mm".
    const qsizetype colon = inside.indexOf(QLatin1Char(':'));
    const QStringView name = colon < 0 ? inside : inside.left(colon);
    const TFieldInfo* info = nullptr;
    for (const TFieldInfo& candidate : Fields) {
        if (name.compare(candidate.name, Qt::CaseInsensitive) == 0)
            info = &candidate;
    }
    if (!info)
        Fail(QT_TRANSLATE_NOOP("TNameTemplate", "Unknown field %1 in the template"), whole);

    TTemplatePart part;
    part.field = info->field;
    // No colon is valid for every field, and a date field then gets the default format. A colon
    // with nothing after it is different: "{taken:}" reaches the switch with an empty argument and
    // fails.
    if (colon < 0) {
        if (info->argument == TFieldInfo::DateFormat)
            part.text = DefaultTemplateDateFormat();
        return part;
    }
    const QStringView argument = inside.mid(colon + 1);
    switch (info->argument) {
    case TFieldInfo::LetterCase:
        if (argument.compare(u"lower", Qt::CaseInsensitive) == 0)
            part.letterCase = TTemplateCase::Lower;
        else if (argument.compare(u"upper", Qt::CaseInsensitive) == 0)
            part.letterCase = TTemplateCase::Upper;
        else
            Fail(QT_TRANSLATE_NOOP(
                     "TNameTemplate",
                     "The field %1 in the template takes lower or upper as its format"),
                 whole);
        break;
    case TFieldInfo::NoArgument:
        Fail(QT_TRANSLATE_NOOP("TNameTemplate", "The field %1 in the template takes no format"),
             whole);
    case TFieldInfo::Zeros:
        // The empty case needs its own test, because zero zeros in zero characters would pass the
        // count. The number of zeros becomes the least width: "{n:000}" gives 3.
        if (argument.isEmpty() || argument.size() > 255 ||
            argument.count(QLatin1Char('0')) != argument.size())
            Fail(QT_TRANSLATE_NOOP("TNameTemplate",
                                   "The field %1 in the template takes only zeros as its format"),
                 whole);
        part.width = static_cast<int>(argument.size());
        break;
    case TFieldInfo::DateFormat:
        if (argument.isEmpty())
            Fail(QT_TRANSLATE_NOOP("TNameTemplate",
                                   "The field %1 in the template has an empty format"),
                 whole);
        part.text = argument.toString();
        break;
    }
    return part;
}

// Anything the edit list would show as the end of a line, and NUL.
bool IsLineBreak(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0) ||
           BreaksALine(c.unicode());
}

QString WithoutLineBreaks(QString text) {
    text.removeIf(IsLineBreak);
    return text;
}

// The width is a minimum: 7 at width 3 gives "007", while 1234 stays "1234".
QString Padded(int number, int width) {
    return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

// Keeps a missing value missing instead of turning it into empty text or 0, so that Fill can tell
// the two apart.
template <class T> std::optional<QString> Text(const std::optional<T>& value) {
    if (!value)
        return std::nullopt;
    if constexpr (std::is_same_v<T, QString>)
        return *value;
    else
        return QString::number(*value);
}

// The date in the format, where an unquoted run of "t" is the time zone: the
// offset the file gives ("+02:00"), or nothing when it gives none. Qt would
// name the zone the date is kept in, which for a time without one is UTC.
QString TakenText(const QDateTime& date, const QString& format, std::optional<int> offset) {
    QString zone;
    if (offset) {
        // The offset is in seconds. The sign is taken off first and written separately: -12600
        // gives 210 minutes, hence "-03:30".
        const int minutes = qAbs(*offset) / 60;
        zone = QStringLiteral("%1%2:%3")
                   .arg(QChar(*offset < 0 ? u'-' : u'+'))
                   .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                   .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    }
    QString qtFormat;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // A doubled quote flips the state twice and so leaves it as it was, while both quotes are
        // still copied for Qt to interpret.
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            qtFormat += c;
        } else if (c == QLatin1Char('t') && !quoted) {
            // The whole run is consumed here, so "tttt" gives the offset once, not four times.
            while (i + 1 < format.size() && format[i + 1] == QLatin1Char('t'))
                ++i;
            if (!zone.isEmpty())
                qtFormat += QLatin1Char('\'') + zone + QLatin1Char('\'');
        } else {
            qtFormat += c;
        }
    }
    return date.toString(qtFormat);
}

} // namespace

// One pass collects plain text in a literal and turns each brace pair into a part. "a{{{n:00}"
// becomes the literal "a{" and a counter of width 2. Any error throws, so a caller never gets a
// half-parsed template.
TNameTemplate TNameTemplate::Parse(const QString& text) {
    if (text.isEmpty())
        throw NamorexError(Tr(QT_TRANSLATE_NOOP("TNameTemplate", "The template is empty")));
    TNameTemplate result;
    QString literal;
    auto flushLiteral = [&] {
        if (!literal.isEmpty())
            result.FParts.push_back({TTemplateField::Literal, std::exchange(literal, {}), 0});
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool doubled = i + 1 < text.size() && text[i + 1] == c;
        // The closing brace of a field never gets here, as the loop jumps past it; a brace seen
        // here is plain text and must be doubled.
        if (c == QLatin1Char('}')) {
            if (!doubled)
                Fail(QT_TRANSLATE_NOOP(
                         "TNameTemplate",
                         "Unmatched } at character %1 of the template (write }} for a brace)"),
                     QString::number(i + 1));
            literal += c;
            ++i;
        } else if (c == QLatin1Char('{')) {
            if (doubled) {
                literal += c;
                ++i;
                continue;
            }
            // A field ends at the first closing brace, so a format cannot contain braces. Another
            // opening brace before that means this one was left open: "{na{me}" fails at character
            // 1.
            const qsizetype close = text.indexOf(QLatin1Char('}'), i + 1);
            const qsizetype nextOpen = text.indexOf(QLatin1Char('{'), i + 1);
            if (close < 0 || (nextOpen >= 0 && nextOpen < close))
                Fail(QT_TRANSLATE_NOOP(
                         "TNameTemplate",
                         "Unclosed { at character %1 of the template (write {{ for a brace)"),
                     QString::number(i + 1));
            // The text gathered so far must become a part before the field does, since Fill joins
            // the parts in this order.
            flushLiteral();
            TTemplatePart part = ParseField(QStringView(text).mid(i + 1, close - i - 1));
            result.FNeeded |= KindOf(part.field);
            // Name and counter are filled from the edit line and its index alone; literals do not
            // pass through here.
            if (part.field != TTemplateField::Name && part.field != TTemplateField::Counter)
                result.FNeedsFile = true;
            result.FParts.push_back(std::move(part));
            i = close;
        } else {
            literal += c;
        }
    }
    // Text after the last field has no later field to flush it.
    flushLiteral();
    return result;
}

// A slash inside a value would read as a directory separator in the new name: "AC/DC" becomes
// "AC-DC".
QString CleanTemplateValue(QString value) {
    value.replace(QLatin1Char('/'), QLatin1Char('-'));
    return WithoutLineBreaks(std::move(value));
}

// Joins the parts in order and gives up on the whole line at the first field without a value, so
// no name comes out with a gap in it.
std::optional<QString> TNameTemplate::Fill(const QString& line, const QString& fileName,
                                           qsizetype index, const TFileMetadata& metadata) const {
    QString result;
    for (const TTemplatePart& part : FParts) {
        std::optional<QString> value;
        switch (part.field) {
        // Literal text skips the cleaning of values, so a slash written in the template itself
        // stays.
        case TTemplateField::Literal:
            result += part.text;
            continue;
        case TTemplateField::Name:
            value = line;
            break;
        case TTemplateField::Ext:
            if (!fileName.isEmpty()) {
                // An empty extension still counts as a value and adds nothing; only an empty file
                // name leaves the field missing.
                value = ExtensionOf(fileName).mid(1);
                if (part.letterCase == TTemplateCase::Lower)
                    value = value->toLower();
                else if (part.letterCase == TTemplateCase::Upper)
                    value = value->toUpper();
            }
            break;
        case TTemplateField::Counter:
            // The index counts from 0 and the counter from 1: index 8 with "{n:00}" gives "09".
            // The limit is applied before the cast, so a huge index cannot overflow the int.
            value = Padded(static_cast<int>(qMin<qsizetype>(index + 1, INT_MAX)), part.width);
            break;
        case TTemplateField::Modified:
            if (metadata.modified)
                value = metadata.modified->toString(part.text);
            break;
        case TTemplateField::Taken:
            // Unlike the modified date, this one goes through TakenText, so that a "t" in the
            // format shows the file's own offset.
            if (metadata.taken)
                value = TakenText(*metadata.taken, part.text, metadata.takenOffset);
            break;
        case TTemplateField::Camera:
            value = metadata.camera;
            break;
        case TTemplateField::Width:
            value = Text(metadata.width);
            break;
        case TTemplateField::Height:
            value = Text(metadata.height);
            break;
        case TTemplateField::Artist:
            value = metadata.artist;
            break;
        case TTemplateField::Album:
            value = metadata.album;
            break;
        case TTemplateField::Title:
            value = metadata.title;
            break;
        case TTemplateField::Year:
            value = Text(metadata.year);
            break;
        case TTemplateField::Genre:
            value = metadata.genre;
            break;
        case TTemplateField::Track:
            if (metadata.track)
                value = Padded(*metadata.track, part.width);
            break;
        }
        // Tests for a missing value, not for an empty one: an empty edit line passes as the name.
        if (!value)
            return std::nullopt;
        result += CleanTemplateValue(std::move(*value));
    }
    // The values are already clean; this pass catches line breaks that came from the literal
    // parts.
    return WithoutLineBreaks(std::move(result));
}
