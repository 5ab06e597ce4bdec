// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/rtfreader.h"

#include "import/codepages.h"

#include <algorithm>
#include <climits>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Turns RTF bytes into plain text in one forward pass. Reader::run() sends braces to a stack of
// group states, backslashes to readControl(), which has words looked up in a sorted table, and
// other text to textByte(). Text bytes wait in a buffer until something else is written or the
// code page changes, then go through a decoder kept per page; characters and line breaks flush
// that buffer first, so the output keeps the order of the source. Skipped groups are still
// scanned, so that their braces stay balanced, but write nothing.
enum class Word {
    Unknown,
    Skip,      // a destination whose text is left out: the rest of its group goes
    FontTable, // \fonttbl: read for the fonts' code pages, shows nothing
    Par,       // a line break
    Cell,      // end of a table cell
    Tab,
    Char, // one fixed character
    U,
    Uc,
    Ansi,
    AnsiCpg,
    Mac,
    Pc,
    Pca,
    Deff,
    F,
    FCharset,
    Cpg,
    Plain,
    Hidden,
    Bin,
};

// `character` has a meaning only for Word::Char entries; the others leave it 0.
struct WordEntry {
    std::string_view name;
    Word kind;
    char16_t character = 0;
};

// Sorted by name (checked below) for a binary search.
constexpr WordEntry kWords[] = {
    {"aftncn", Word::Skip},
    {"aftnsep", Word::Skip},
    {"aftnsepc", Word::Skip},
    {"annotation", Word::Skip},
    {"ansi", Word::Ansi},
    {"ansicpg", Word::AnsiCpg},
    {"atnauthor", Word::Skip},
    {"atndate", Word::Skip},
    {"atnicn", Word::Skip},
    {"atnid", Word::Skip},
    {"atnref", Word::Skip},
    {"atntime", Word::Skip},
    {"author", Word::Skip},
    {"bin", Word::Bin},
    {"bkmkend", Word::Skip},
    {"bkmkstart", Word::Skip},
    {"bullet", Word::Char, u'\u2022'},
    {"buptim", Word::Skip},
    {"category", Word::Skip},
    {"cell", Word::Cell},
    {"colortbl", Word::Skip},
    {"comment", Word::Skip},
    {"company", Word::Skip},
    {"cpg", Word::Cpg},
    {"creatim", Word::Skip},
    {"datastore", Word::Skip},
    {"deff", Word::Deff},
    {"doccomm", Word::Skip},
    {"docvar", Word::Skip},
    {"emdash", Word::Char, u'\u2014'},
    {"emspace", Word::Char, u'\u2003'},
    {"endash", Word::Char, u'\u2013'},
    {"enspace", Word::Char, u'\u2002'},
    {"f", Word::F},
    {"fcharset", Word::FCharset},
    {"filetbl", Word::Skip},
    {"fldinst", Word::Skip},
    {"fonttbl", Word::FontTable},
    {"footer", Word::Skip},
    {"footerf", Word::Skip},
    {"footerl", Word::Skip},
    {"footerr", Word::Skip},
    {"footnote", Word::Skip},
    {"ftncn", Word::Skip},
    {"ftnsep", Word::Skip},
    {"ftnsepc", Word::Skip},
    {"generator", Word::Skip},
    {"header", Word::Skip},
    {"headerf", Word::Skip},
    {"headerl", Word::Skip},
    {"headerr", Word::Skip},
    {"hlinkbase", Word::Skip},
    {"info", Word::Skip},
    {"keywords", Word::Skip},
    {"latentstyles", Word::Skip},
    {"ldblquote", Word::Char, u'\u201C'},
    {"line", Word::Par},
    {"listoverridetable", Word::Skip},
    {"listtable", Word::Skip},
    {"listtext", Word::Skip},
    {"lquote", Word::Char, u'\u2018'},
    {"ltrmark", Word::Char, u'\u200E'},
    {"mac", Word::Mac},
    {"manager", Word::Skip},
    {"nestcell", Word::Cell},
    {"nestrow", Word::Par},
    {"nonshppict", Word::Skip},
    {"object", Word::Skip},
    {"operator", Word::Skip},
    {"par", Word::Par},
    {"pc", Word::Pc},
    {"pca", Word::Pca},
    {"pict", Word::Skip},
    {"plain", Word::Plain},
    {"pn", Word::Skip},
    {"pntext", Word::Skip},
    {"pntxta", Word::Skip},
    {"pntxtb", Word::Skip},
    {"printim", Word::Skip},
    {"private", Word::Skip},
    {"qmspace", Word::Char, u'\u2005'},
    {"rdblquote", Word::Char, u'\u201D'},
    {"revtbl", Word::Skip},
    {"revtim", Word::Skip},
    {"row", Word::Par},
    {"rquote", Word::Char, u'\u2019'},
    {"rsidtbl", Word::Skip},
    {"rtlmark", Word::Char, u'\u200F'},
    {"sect", Word::Par},
    {"shp", Word::Skip},
    {"shpinst", Word::Skip},
    {"stylesheet", Word::Skip},
    {"subject", Word::Skip},
    {"tab", Word::Tab},
    {"tc", Word::Skip},
    {"template", Word::Skip},
    {"themedata", Word::Skip},
    {"title", Word::Skip},
    {"u", Word::U},
    {"uc", Word::Uc},
    {"userprops", Word::Skip},
    {"v", Word::Hidden},
    {"xe", Word::Skip},
    {"xmlnstbl", Word::Skip},
    {"zwj", Word::Char, u'\u200D'},
    {"zwnj", Word::Char, u'\u200C'},
};
// An entry put in the wrong place stops the build; otherwise the binary search could miss words
// that are in the table.
static_assert(std::ranges::is_sorted(kWords, {}, &WordEntry::name));

// The lower bound is only the first entry not less than the name, hence the test for equality:
// "parx" lands on "pc" and gives nullptr. Case matters.
const WordEntry* FindWord(std::string_view name) {
    const auto* it = std::ranges::lower_bound(kWords, name, {}, &WordEntry::name);
    return (it != std::end(kWords) && it->name == name) ? it : nullptr;
}

// Windows character set numbers (\fcharsetN) to code pages; 0 for the
// document's own page.
int CharsetCodePage(int charset) {
    // Charset 0 and result 0 are different things: charset 0 is page 1252, while result 0 sends
    // codePage() on to the document's page. A font that had no \fcharset carries -1 and takes the
    // default branch too.
    switch (charset) {
    case 0:
        return 1252;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0; // default (1), symbol (2) and unknown sets
    }
}

// Refusing 0 keeps it free as the "not given" mark in Font::codePage.
bool IsValidCodePage(int codePage) {
    return codePage > 0 && codePage <= 65535;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The -1 for any other character is what ends the digit loop in controlSymbol().
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Unpaired UTF-16 surrogates (from \uN) become U+FFFD.
void ReplaceLoneSurrogates(QString& text) {
    const qsizetype size = text.size();
    // Non-const data() may detach the string, so it is fetched only once a replacement is needed.
    QChar* data = nullptr;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text.at(i).unicode();
        if (!QChar::isSurrogate(c))
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (data == nullptr)
            data = text.data();
        data[i] = QChar::ReplacementCharacter;
    }
}

// Groups nested deeper than this share the innermost state, which bounds the
// memory that a run of "{" in a damaged file can take.
constexpr std::size_t kMaxDepth = 1000;
// Digits beyond this stop adding to a parameter (it is clamped to int anyway).
constexpr long long kParamLimit = 1LL << 40;

// State that an inner group inherits and that its closing brace undoes: openGroup() pushes a copy,
// closeGroup() pops it.
struct Group {
    int ucSkip = 1;         // \ucN: fallback characters after each \uN
    int font = -1;          // \fN; -1 for the default font (\deffN)
    bool hidden = false;    // \v
    bool fontTable = false; // inside \fonttbl
};

// What the font table says about one font number. A codePage other than 0 wins over the charset.
struct Font {
    int charset = -1; // \fcharsetN
    int codePage = 0; // \cpgN
};

// Holds a view of the input, which must outlive it, and serves for a single run(): neither the
// position nor the output is reset.
class Reader {
public:
    // This base entry stands for the level outside all braces. closeGroup() never pops it, so
    // top() is valid at any time.
    explicit Reader(QByteArrayView in) : in_(in) { groups_.push_back(Group{}); }

    QString run() {
        const qsizetype size = in_.size();
        while (pos_ < size) {
            const char c = in_[pos_++];
            switch (c) {
            case '{':
                openGroup();
                break;
            case '}':
                if (!closeGroup())
                    pos_ = size; // end of the document
                break;
            case '\\':
                readControl();
                break;
            case '\r':
            case '\n':
                break; // line breaks of the RTF source itself mean nothing
            default:
                // A dropped control byte does not count as a fallback character, because this test
                // comes before takeFallback().
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                    break; // stray control bytes
                if (skipping_ || takeFallback())
                    break;
                textByte(static_cast<unsigned char>(c));
                break;
            }
        }
        // Text at the very end has nothing after it to trigger the flush. Cell tabs still pending
        // here are dropped.
        flushBytes();
        ReplaceLoneSurrogates(out_);
        return out_;
    }

private:
    Group& top() { return groups_.back(); }
    const Group& top() const { return groups_.back(); }

    // Hidden text and the font table differ from a skipped group: their control words still take
    // effect, and only their output is held back.
    bool emitting() const { return !skipping_ && !top().fontTable && !top().hidden; }

    // Inside a \uN fallback every character, \'hh and control word counts as
    // one and is dropped.
    bool takeFallback() {
        if (fallbackLeft_ <= 0)
            return false;
        --fallbackLeft_;
        return true;
    }

    void openGroup() {
        fallbackLeft_ = 0;
        // Inside a skipped group only the depth is counted; groups_ is left alone, and
        // closeGroup() must mirror that.
        if (skipping_) {
            ++skipNesting_;
            return;
        }
        // Past the limit no state is pushed, so formatting set in such a group remains in force
        // after its brace, until the shared state is popped.
        if (groups_.size() >= kMaxDepth) {
            ++extraDepth_;
            return;
        }
        groups_.push_back(groups_.back());
    }

    // False when the document's outermost group has ended.
    bool closeGroup() {
        fallbackLeft_ = 0;
        if (skipping_) {
            if (skipNesting_ > 0) {
                --skipNesting_;
                return true;
            }
            // This brace closes the group in which skipping began. That group was pushed, or
            // counted in extraDepth_, before skipping started, so control goes on below to remove
            // it as well.
            skipping_ = false;
        }
        if (extraDepth_ > 0) {
            --extraDepth_;
            return true;
        }
        if (groups_.size() <= 1)
            return true; // a stray "}"
        groups_.pop_back();
        // With "{\rtf1 a}b" the stack shrinks from 2 to 1 at the brace, the result is false, and
        // run() never reads the "b".
        return groups_.size() > 1;
    }

    void startSkipping() {
        skipping_ = true;
        skipNesting_ = 0;
    }

    void readControl() {
        const qsizetype size = in_.size();
        if (pos_ >= size)
            return; // a lone "\" at the end
        // A control symbol is a single character and takes no number and no delimiting space.
        if (!IsLetter(in_[pos_])) {
            controlSymbol(in_[pos_++]);
            return;
        }
        const qsizetype start = pos_;
        while (pos_ < size && IsLetter(in_[pos_]))
            ++pos_;
        const std::string_view name(in_.data() + start, std::size_t(pos_ - start));
        bool negative = false;
        // The minus belongs to the parameter only when a digit follows; in "\par-x" the hyphen is
        // text.
        if (pos_ + 1 < size && in_[pos_] == '-' && IsDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        bool hasParam = false;
        long long value = 0;
        while (pos_ < size && IsDigit(in_[pos_])) {
            hasParam = true;
            // The limit is tested before multiplying, so the value stays near 10^13 at most and
            // cannot overflow, while surplus digits are still consumed and do not turn into text.
            if (value < kParamLimit)
                value = value * 10 + (in_[pos_] - '0');
            ++pos_;
        }
        // One space ends the word and is part of it; a second one is text, so "\tab  x" gives a
        // tab, a space and "x".
        if (pos_ < size && in_[pos_] == ' ')
            ++pos_;
        if (negative)
            value = -value;
        const int param = int(std::clamp<long long>(value, INT_MIN, INT_MAX));
        controlWord(name, hasParam, param);
    }

    void controlSymbol(char c) {
        if (c == '\'') {
            int byte = 0;
            int digits = 0;
            // The digits are consumed before the tests for skipping and fallback; otherwise the
            // "41" of a dropped \'41 would show up as text.
            while (digits < 2 && pos_ < in_.size() && HexValue(in_[pos_]) >= 0) {
                byte = byte * 16 + HexValue(in_[pos_++]);
                ++digits;
            }
            // takeFallback() comes before the digit check, so even an incomplete escape uses up
            // one fallback place.
            if (skipping_ || takeFallback() || digits < 2)
                return;
            textByte(static_cast<unsigned char>(byte));
            return;
        }
        if (skipping_ || takeFallback())
            return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            // Sent as a byte and not through character(), which would flush: in multi-byte pages
            // such as 932 a backslash or brace can be the second half of a character whose first
            // byte is still pending.
            textByte(static_cast<unsigned char>(c));
            break;
        case '~':
            character(u'\u00A0');
            break;
        case '_':
            character(u'-');
            break;
        case '*':
            startSkipping();
            break;
        case '\r':
        case '\n':
            lineBreak(); // "\" before a source line break is \par
            break;
        default:
            break; // \- (optional hyphen), index marks and unknown symbols
        }
    }

    void controlWord(std::string_view name, bool hasParam, int param) {
        const WordEntry* entry = FindWord(name);
        const Word kind = entry ? entry->kind : Word::Unknown;
        // Done ahead of the skipping test because binary data often sits in a skipped \pict group,
        // where a stray brace byte would upset the nesting count. The length is capped at what is
        // left of the input, so pos_ cannot pass the end.
        if (kind == Word::Bin) {
            // Raw binary data follows; it may hold any byte, braces included.
            const qsizetype length = hasParam ? std::max(param, 0) : 0;
            pos_ += std::min(length, in_.size() - pos_);
        }
        if (skipping_ || takeFallback())
            return;
        Group& group = top();
        switch (kind) {
        case Word::Unknown:
        case Word::Bin:
            break;
        case Word::Skip:
            startSkipping();
            break;
        case Word::FontTable:
            group.fontTable = true;
            break;
        case Word::Par:
            lineBreak();
            break;
        case Word::Cell:
            // Counted, not written: "a\cell b\cell\row" gives "a", a tab, "b" and a line break,
            // since lineBreak() drops the tab owed after the last cell.
            if (emitting())
                ++pendingCellTabs_;
            break;
        case Word::Tab:
            character(u'\t');
            break;
        case Word::Char:
            character(entry->character);
            break;
        case Word::U:
            unicode(hasParam, param);
            break;
        case Word::Uc:
            group.ucSkip = hasParam ? std::max(param, 0) : 1;
            break;
        case Word::Ansi:
            documentCodePage_ = 1252;
            break;
        case Word::AnsiCpg:
            if (hasParam && IsValidCodePage(param))
                documentCodePage_ = param;
            break;
        case Word::Mac:
            documentCodePage_ = 10000;
            break;
        case Word::Pc:
            documentCodePage_ = 437;
            break;
        case Word::Pca:
            documentCodePage_ = 850;
            break;
        case Word::Deff:
            // Only the number is stored. The font is looked up when text arrives, so \deffN may
            // precede the font table.
            defaultFont_ = param;
            break;
        case Word::F:
            // Two meanings: in the font table \fN names the entry that the following \fcharset and
            // \cpg fill in, elsewhere it selects the font for the text.
            if (group.fontTable)
                fontBeingDefined_ = param;
            else
                group.font = param;
            break;
        case Word::FCharset:
            if (group.fontTable)
                fonts_[fontBeingDefined_].charset = param;
            break;
        case Word::Cpg:
            if (group.fontTable && IsValidCodePage(param))
                fonts_[fontBeingDefined_].codePage = param;
            break;
        case Word::Plain:
            // ucSkip is not touched: \plain resets only the font and the hidden state here.
            group.font = -1;
            group.hidden = false;
            break;
        case Word::Hidden:
            // \v and \v1 hide, \v0 shows again.
            group.hidden = !(hasParam && param == 0);
            break;
        }
    }

    void unicode(bool hasParam, int param) {
        if (!hasParam)
            return;
        char16_t unit = u'\uFFFD';
        if (param >= -32768 && param < 0)
            unit = char16_t(param + 65536);
        else if (param >= 0 && param <= 65535)
            unit = char16_t(param);
        character(unit);
        fallbackLeft_ = top().ucSkip;
    }

    int codePage() const {
        // The page is taken from the font's \cpg, then its \fcharset, then the document. A font
        // number missing from the table goes straight to the document's page.
        const int font = top().font >= 0 ? top().font : defaultFont_;
        if (const auto it = fonts_.find(font); it != fonts_.end()) {
            if (it->second.codePage != 0)
                return it->second.codePage;
            if (const int codePage = CharsetCodePage(it->second.charset); codePage != 0)
                return codePage;
        }
        return documentCodePage_;
    }

    // Tabs between table cells go out only when more text follows in the row.
    void beginOutput() {
        if (pendingCellTabs_ == 0)
            return;
        // The pending bytes belong to an earlier cell and must come out before the tabs.
        flushBytes();
        out_.append(QString(pendingCellTabs_, u'\t'));
        pendingCellTabs_ = 0;
    }

    // Bytes collect until something else is written, so that multi-byte code
    // pages see whole characters.
    void textByte(unsigned char byte) {
        if (!emitting())
            return;
        beginOutput();
        const int codePage = this->codePage();
        // A font change alone does not flush; only a byte in a different page does. Bytes already
        // collected must still be decoded with the page they were read under.
        if (!pendingBytes_.isEmpty() && codePage != pendingCodePage_)
            flushBytes();
        pendingCodePage_ = codePage;
        pendingBytes_.append(char(byte));
    }

    void character(char16_t c) {
        if (!emitting())
            return;
        beginOutput();
        flushBytes();
        out_.append(QChar(c));
    }

    void lineBreak() {
        if (!emitting())
            return;
        // Pending bytes end the current line, so they go out before the break. The cell tabs are
        // cleared without being written, which leaves no trailing tabs on a row.
        flushBytes();
        pendingCellTabs_ = 0;
        out_.append(u'\n');
    }

    void flushBytes() {
        if (pendingBytes_.isEmpty())
            return;
        // One decoder is built per page on first use and then kept, as text may switch between
        // fonts many times.
        auto it = decoders_.find(pendingCodePage_);
        if (it == decoders_.end())
            it = decoders_.try_emplace(pendingCodePage_, pendingCodePage_).first;
        out_.append(it->second.decode(pendingBytes_));
        // resize(0) keeps the allocated buffer for the next run of bytes.
        pendingBytes_.resize(0);
    }

    QByteArrayView in_;
    qsizetype pos_ = 0;
    std::vector<Group> groups_;
    // Open groups beyond kMaxDepth, which have no entry in groups_; closeGroup() counts these down
    // before it pops.
    qsizetype extraDepth_ = 0;
    bool skipping_ = false;     // inside a group that is left out
    qsizetype skipNesting_ = 0; // groups opened inside it
    int fallbackLeft_ = 0;
    int pendingCellTabs_ = 0;
    int documentCodePage_ = 1252;
    int defaultFont_ = -1;
    int fontBeingDefined_ = -1;
    std::unordered_map<int, Font> fonts_;
    std::map<int, CodePageDecoder> decoders_;
    QByteArray pendingBytes_;
    // The page of the bytes in pendingBytes_; it has no meaning while that buffer is empty.
    int pendingCodePage_ = 1252;
    QString out_;
};

} // namespace

// The match is exact and at the very first byte: a leading space or byte-order mark makes the
// answer false.
bool IsRtf(QByteArrayView bytes) {
    return bytes.startsWith("{\\rtf");
}

QString RtfToPlainText(QByteArrayView rtf) {
    return Reader(rtf).run();
}
