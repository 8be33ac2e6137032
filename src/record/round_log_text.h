#pragma once
// The round log as text, read a bounded piece at a time. A file this program wrote is ASCII; a
// UTF-8 byte-order mark (an editor's save) is passed over; a file an editor saved as UTF-16 (with
// its byte-order mark) is read one byte per code unit, ASCII as it is and anything else as '?', so
// that offsets and lengths count code units and every figure still reads. Lines end with LF, CR,
// CR LF or LF CR: any CR or LF ends a line, and the empty lines between a pair are passed over.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "files/file_bytes.h"

inline constexpr size_t kLongestRoundLogLine = 64 * 1024;  // a longer line is damaged, never held

inline bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

class RoundLogText {
public:
    enum class Encoding { Utf8, Utf16Le, Utf16Be };
    // Looks at the first bytes for a byte-order mark.
    explicit RoundLogText(FileBytes& bytes);

    Encoding TextEncoding() const { return encoding_; }
    std::uintmax_t Size() const { return size_; }
    std::optional<size_t> ReadAt(std::uintmax_t offset, std::span<char> into);
    // ASCII text as it goes at the end of this file: widened for UTF-16 (after a zero byte when
    // the file ends in half a code unit, so that ours start on a whole one).
    std::string Encoded(std::string_view text) const;
    // A UTF-16 file that ends in half a code unit (cut by a full disk): what goes at its end
    // starts a line of its own.
    bool EndsInHalfUnit() const { return halfUnitAtEnd_; }

private:
    FileBytes& bytes_;
    Encoding encoding_ = Encoding::Utf8;
    std::uintmax_t start_ = 0;  // bytes of the byte-order mark
    std::uintmax_t size_ = 0;   // in characters after it
    bool halfUnitAtEnd_ = false;
    std::string units_;  // what a UTF-16 read brings in, before it is narrowed
};

// What a walk over lines met besides the lines it handed on.
struct LineWalk {
    int32_t longLines = 0;  // lines longer than kLongestRoundLogLine, passed over unread
    bool torn = false;      // the text ends within a line (cut by a power loss or a full disk)
    bool failed = false;    // the file could not be read
};

// Hands each whole, non-empty line of [from, to) to `take`, from `from` on (a line start). A last
// piece without its line end is torn and never handed on.
LineWalk ForEachLine(RoundLogText& text, std::uintmax_t from, std::uintmax_t to,
                     const std::function<void(std::string_view)>& take);

// One line met walking back: where it starts, how long it is, its first bytes (up to 64), and
// whether it has its line end (only the last piece of the text may lack one).
struct LineHead {
    std::uintmax_t start = 0;
    std::uintmax_t length = 0;
    std::string_view head;
    bool whole = true;
};

// Walks back from `to` over the lines, newest first, while `take` returns true. `floor` is the
// lowest offset read (take may raise it); a line that starts below it is not handed on. True when
// the walk reached the floor or the start of the text, false when take stopped it or a read failed
// (`failed` tells which).
bool ForEachLineBackward(RoundLogText& text, std::uintmax_t to, std::uintmax_t& floor,
                         const std::function<bool(const LineHead&)>& take, bool& failed);

// The whole of a line whose start and length a backward walk gave (at most kLongestRoundLogLine).
std::optional<std::string> ReadLine(RoundLogText& text, const LineHead& line);
