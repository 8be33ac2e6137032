#include "presentation/buffer_dc_win32.h"

CBufferDC::CBufferDC(HWND window) : paint_(window), memory_(paint_.dc()) {
    GetClientRect(window, &client_);
    buffer_.reset(CreateCompatibleBitmap(paint_.dc(), client_.right - client_.left, client_.bottom - client_.top));
    selection_.emplace(memory_.get(), buffer_.get());
}

CBufferDC::~CBufferDC() {
    BitBlt(paint_.dc(), client_.left, client_.top, client_.right - client_.left, client_.bottom - client_.top,
           memory_.get(), 0, 0, SRCCOPY);
}
