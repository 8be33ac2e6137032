// Any bytes as what the browser sends over its debugging pipe: cut into messages in chunks the
// first bytes choose, read as protocol messages, handed to the page session, and their frames
// decoded; each message read as Firefox's WebDriver BiDi too, and handed to its session. Nothing
// may crash, and the reader must keep its bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/browser_bidi_session.h"
#include "platform/browser_frame_decode.h"
#include "platform/browser_message_reader.h"
#include "platform/browser_page_session.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

constexpr std::size_t kLimit = 64 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::size_t chunk = 1 + data[0] % 64;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    PipeMessageReader reader(kLimit);
    PageSession session;
    BidiSession bidi("http://game/");
    PageSession::Commands out;
    session.Start(out);
    bidi.Start(out);
    for (std::size_t at = 0;; at += chunk) {
        if (at < bytes.size())
            reader.Feed(bytes.substr(at, chunk));
        else
            reader.End();
        while (auto text = reader.Next()) {
            Check(text->size() <= kLimit);
            Check(text->find('\0') == std::string::npos);
            const BrowserMessage message = ReadBrowserMessage(*text);
            Check(message.kind != BrowserMessage::Kind::Malformed || !message.error.empty());
            if (const std::string_view frame = ScreencastFrameData(message); !frame.empty()) {
                ImageBuffer picture;
                std::string error;
                if (DecodePngFrame(frame, picture, error))
                    Check(picture.Width() > 0 && picture.Height() > 0 && picture.Width() <= kLargestFrameSide);
                else
                    Check(!error.empty());
            }
            out.clear();
            session.OnMessage(message, out);
            for (const std::string& command : out) Check(!command.empty() && command.find('\0') == std::string::npos);
            const BrowserMessage asBidi = ReadBidiMessage(*text);
            Check(asBidi.kind != BrowserMessage::Kind::Malformed || !asBidi.error.empty());
            out.clear();
            bidi.OnMessage(asBidi, out);
            bidi.Poll(out);
            bidi.Mouse("mousePressed", 1, 2, "left", out);
            for (const std::string& command : out) Check(!command.empty());
        }
        if (at >= bytes.size() || reader.LastError() != PipeMessageReader::Error::None) break;
    }
    return 0;
}
