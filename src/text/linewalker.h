// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <cstring>
#include <utility>

// The line rule of the program's lists, coded once: a line ends at CR, LF or
// CR LF; a final empty line is not counted; lines may be empty in the middle.

namespace linewalker {

// Whether one of the four UTF-16 units in the word is below 14, i.e. may be
// CR (13) or LF (10). Exact: no false negatives, so a word without it is
// skipped whole.
constexpr bool MayHoldBreak(std::uint64_t four) {
    constexpr std::uint64_t ones = 0x0001000100010001ULL;
    return ((four - ones * 14) & ~four & (ones * 0x8000)) != 0;
}

constexpr bool IsBreak(char16_t c) {
    return c == u'\r' || c == u'\n';
}

// The position of the first CR or LF at or after `from`, or `size`. Names
// hold no control characters as a rule, so four units are tested at a time.
inline qsizetype FindBreak(const char16_t* data, qsizetype from, qsizetype size) {
    qsizetype i = from;
    for (; i + 4 <= size; i += 4) {
        std::uint64_t four;
        std::memcpy(&four, data + i, sizeof four);
        if (!MayHoldBreak(four))
            continue;
        for (qsizetype j = i; j < i + 4; ++j) {
            if (IsBreak(data[j]))
                return j;
        }
    }
    for (; i < size; ++i) {
        if (IsBreak(data[i]))
            return i;
    }
    return size;
}

} // namespace linewalker

// Calls onLine(QStringView line, qsizetype index) for each line of the text in
// order, the index counting from 0, and returns the number of lines. The
// views point into the text: no string is made per line.
template <typename OnLine> qsizetype ForEachLine(QStringView text, OnLine&& onLine) {
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    qsizetype start = 0;
    qsizetype index = 0;
    while (start < size) {
        const qsizetype end = linewalker::FindBreak(data, start, size);
        onLine(text.sliced(start, end - start), index++);
        if (end == size)
            break;
        start = end + 1;
        if (data[end] == u'\r' && start < size && data[start] == u'\n')
            ++start;
    }
    return index;
}

// Builds a text in one buffer allocated up front for the expected size: the
// pieces are copied in place, and only an estimate that proves short makes the
// buffer grow.
class TTextWriter {
public:
    explicit TTextWriter(qsizetype expected)
        : text_(qMax<qsizetype>(expected, 0), Qt::Uninitialized) {
        Reset(0);
    }

    // Its pointers point into its own buffer: not to be copied or moved.
    TTextWriter(const TTextWriter&) = delete;
    TTextWriter& operator=(const TTextWriter&) = delete;

    // Room for at least this many characters in all.
    void Reserve(qsizetype expected) {
        if (expected > end_ - begin_)
            Grow(expected - size());
    }

    void Append(QStringView piece) {
        const qsizetype n = piece.size();
        if (n > end_ - at_)
            Grow(n);
        if (n > 0)
            std::memcpy(at_, piece.utf16(), size_t(n) * sizeof(char16_t));
        at_ += n;
    }
    void Append(QLatin1StringView piece) {
        const qsizetype n = piece.size();
        if (n > end_ - at_)
            Grow(n);
        const char* from = piece.data();
        for (qsizetype i = 0; i < n; ++i)
            *at_++ = char16_t(static_cast<unsigned char>(from[i]));
    }
    // CR LF, the line break of every list the actions give back.
    void EndLine() {
        if (end_ - at_ < 2)
            Grow(2);
        *at_++ = u'\r';
        *at_++ = u'\n';
    }

    qsizetype size() const { return at_ - begin_; }

    // The text written; the writer is empty afterwards.
    QString Take() {
        text_.truncate(size());
        QString done = std::move(text_);
        text_ = QString();
        Reset(0);
        return done;
    }

private:
    void Reset(qsizetype written) {
        begin_ = reinterpret_cast<char16_t*>(text_.data());
        at_ = begin_ + written;
        end_ = begin_ + text_.size();
    }
    void Grow(qsizetype more) {
        const qsizetype written = size();
        text_.resize(qMax(written + more, text_.size() + text_.size() / 2 + 16));
        Reset(written);
    }

    QString text_;
    char16_t* begin_ = nullptr;
    char16_t* at_ = nullptr;
    char16_t* end_ = nullptr;
};
