#include "platform/browser_message_reader.h"

void PipeMessageReader::Feed(std::string_view bytes) {
    if (error_ != Error::None) return;
    // What was taken already goes before the buffer grows, so it never holds more than one
    // message and one read's worth.
    if (head_ > 0 && head_ >= pending_.size() / 2) {
        pending_.erase(0, head_);
        head_ = 0;
    }
    pending_.append(bytes);
}

std::optional<std::string> PipeMessageReader::Next() {
    if (error_ != Error::None) return std::nullopt;
    const std::size_t end = pending_.find('\0', head_ + scanned_);
    if (end == std::string::npos) {
        scanned_ = pending_.size() - head_;
        if (scanned_ > limit_) error_ = Error::TooLarge;
        else if (ended_ && scanned_ > 0) error_ = Error::CutOff;
        return std::nullopt;
    }
    if (end - head_ > limit_) {
        error_ = Error::TooLarge;
        return std::nullopt;
    }
    std::string message = pending_.substr(head_, end - head_);
    head_ = end + 1;
    scanned_ = 0;
    if (head_ == pending_.size()) {
        pending_.clear();
        head_ = 0;
    }
    return message;
}

void PipeMessageReader::End() { ended_ = true; }

std::string PipeMessageReader::ErrorText() const {
    switch (error_) {
        case Error::None: return {};
        case Error::TooLarge:
            return "the browser sent a message over " +
                   (limit_ >= (std::size_t{1} << 20) ? std::to_string(limit_ >> 20) + " MiB"
                                                     : std::to_string(limit_) + " bytes") +
                   "; the connection is closed";
        case Error::CutOff: return "the browser's connection ended in the middle of a message";
    }
    return {};
}
