#include "record/round_log_text.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kChunk = 1 << 20;
constexpr size_t kHead = 64;

}  // namespace

RoundLogText::RoundLogText(FileBytes& bytes) : bytes_(bytes) {
    char mark[3] = {};
    const size_t got = bytes_.ReadAt(0, mark).value_or(0);
    const auto has = [&](std::string_view bom) { return got >= bom.size() && std::string_view(mark, bom.size()) == bom; };
    if (has("\xEF\xBB\xBF")) {
        start_ = 3;
    } else if (has("\xFF\xFE")) {
        encoding_ = Encoding::Utf16Le;
        start_ = 2;
    } else if (has("\xFE\xFF")) {
        encoding_ = Encoding::Utf16Be;
        start_ = 2;
    }
    const std::uintmax_t bytesAfter = bytes_.Size() > start_ ? bytes_.Size() - start_ : 0;
    if (encoding_ == Encoding::Utf8) {
        size_ = bytesAfter;
    } else {
        size_ = bytesAfter / 2;
        halfUnitAtEnd_ = bytesAfter % 2 != 0;
    }
}

std::optional<size_t> RoundLogText::ReadAt(std::uintmax_t offset, std::span<char> into) {
    if (encoding_ == Encoding::Utf8) return bytes_.ReadAt(start_ + offset, into);
    units_.resize(into.size() * 2);
    const std::optional<size_t> got = bytes_.ReadAt(start_ + offset * 2, units_);
    if (!got) return std::nullopt;
    const size_t n = *got / 2;
    const bool little = encoding_ == Encoding::Utf16Le;
    for (size_t i = 0; i < n; ++i) {
        const auto lo = static_cast<unsigned char>(units_[2 * i + (little ? 0 : 1)]);
        const auto hi = static_cast<unsigned char>(units_[2 * i + (little ? 1 : 0)]);
        into[i] = hi == 0 && lo < 0x80 ? static_cast<char>(lo) : '?';
    }
    return n;
}

std::string RoundLogText::Encoded(std::string_view text) const {
    if (encoding_ == Encoding::Utf8) return std::string(text);
    std::string units = halfUnitAtEnd_ ? std::string(1, '\0') : std::string();
    for (const char c : text) {
        if (encoding_ == Encoding::Utf16Le) {
            units += c;
            units += '\0';
        } else {
            units += '\0';
            units += c;
        }
    }
    return units;
}

LineWalk ForEachLine(RoundLogText& text, std::uintmax_t from, std::uintmax_t to,
                     const std::function<void(std::string_view)>& take) {
    LineWalk walk;
    std::vector<char> chunk(static_cast<size_t>(std::min<std::uintmax_t>(kChunk, to > from ? to - from : 0)));
    std::string carry;  // a line begun in an earlier chunk
    bool skipping = false;  // within a line too long to hold
    for (std::uintmax_t at = from; at < to;) {
        const size_t want = static_cast<size_t>(std::min<std::uintmax_t>(chunk.size(), to - at));
        const std::optional<size_t> got = text.ReadAt(at, std::span<char>(chunk.data(), want));
        if (!got) {
            walk.failed = true;
            return walk;
        }
        if (*got == 0) break;
        const std::string_view bytes(chunk.data(), *got);
        size_t start = 0;
        while (start < bytes.size()) {
            const auto end = std::find_if(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end(), IsLineEnd);
            const size_t stop = static_cast<size_t>(end - bytes.begin());
            const std::string_view piece = bytes.substr(start, stop - start);
            if (!skipping && carry.size() + piece.size() > kLongestRoundLogLine) {
                skipping = true;
                carry.clear();
            }
            if (end == bytes.end()) {
                if (!skipping) carry.append(piece);
                break;
            }
            if (skipping) {
                ++walk.longLines;
                skipping = false;
            } else if (!carry.empty()) {
                carry.append(piece);
                take(carry);
                carry.clear();
            } else if (!piece.empty()) {
                take(piece);
            }
            start = stop + 1;
        }
        at += *got;
    }
    walk.torn = skipping || !carry.empty();
    return walk;
}

bool ForEachLineBackward(RoundLogText& text, std::uintmax_t to, std::uintmax_t& floor,
                         const std::function<bool(const LineHead&)>& take, bool& failed) {
    failed = false;
    // `later` is the chunk read before, just after this one. Small texts need small pieces.
    const size_t piece = static_cast<size_t>(std::min<std::uintmax_t>(kChunk, std::max<std::uintmax_t>(to, 1)));
    std::vector<char> chunk(piece), later;
    std::uintmax_t laterStart = to;
    std::uintmax_t lineEnd = to;  // where the line being walked ends (its line end, or `to`)
    bool last = true;             // the piece at the very end, which may lack its line end
    std::string head;
    const auto hand = [&](std::uintmax_t start, std::uintmax_t chunkStart) {
        const std::uintmax_t length = lineEnd - start;
        const bool whole = !last || (to > 0 && lineEnd < to);
        last = false;
        if (length == 0) return true;
        // The first bytes lie in this chunk and, at most, the one after it.
        head.clear();
        const size_t n = static_cast<size_t>(std::min<std::uintmax_t>(length, kHead));
        for (size_t i = 0; i < n; ++i) {
            const std::uintmax_t at = start + i;
            head += at < laterStart ? chunk[static_cast<size_t>(at - chunkStart)] : later[static_cast<size_t>(at - laterStart)];
        }
        return take({start, length, head, whole});
    };
    std::uintmax_t pos = to;
    std::uintmax_t afterFirst = to;  // where the chunk read last ends
    while (pos > 0) {
        const std::uintmax_t lowest = floor > 0 ? floor - 1 : 0;
        if (pos <= lowest) return true;
        const size_t n = static_cast<size_t>(std::min<std::uintmax_t>(piece, pos - lowest));
        const std::uintmax_t chunkStart = pos - n;
        const std::optional<size_t> got = text.ReadAt(chunkStart, std::span<char>(chunk.data(), n));
        if (!got || *got != n) {
            failed = true;
            return false;
        }
        for (size_t j = n; j-- > 0;) {
            if (!IsLineEnd(chunk[j])) continue;
            const std::uintmax_t start = chunkStart + j + 1;
            if (start < floor) return true;
            if (!hand(start, chunkStart)) return false;
            lineEnd = chunkStart + j;
        }
        later.swap(chunk);
        chunk.resize(piece);
        laterStart = chunkStart;
        afterFirst = chunkStart + n;
        pos = chunkStart;
    }
    // The text's first line: its bytes are in `later` now, those after it in `chunk`.
    if (floor == 0 && lineEnd > 0) {
        later.swap(chunk);
        laterStart = afterFirst;
        if (!hand(0, 0)) return false;
    }
    return true;
}

std::optional<std::string> ReadLine(RoundLogText& text, const LineHead& line) {
    if (line.length > kLongestRoundLogLine) return std::nullopt;
    std::string bytes(static_cast<size_t>(line.length), '\0');
    const std::optional<size_t> got = text.ReadAt(line.start, bytes);
    if (!got || *got != bytes.size()) return std::nullopt;
    return bytes;
}
