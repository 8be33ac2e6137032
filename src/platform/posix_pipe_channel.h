#pragma once
// PosixPipeChannel: the two ends of a pipe pair as a ByteChannel. Reads and writes block in
// poll together with a wake-up descriptor, so Close from another thread ends them at once.
// A write to a reader that has gone fails instead of raising SIGPIPE.

#include "platform/browser_connection.h"

class PosixPipeChannel final : public ByteChannel {
public:
    // Takes both descriptors (closed with the channel).
    PosixPipeChannel(int readFd, int writeFd);
    ~PosixPipeChannel() override;
    PosixPipeChannel(const PosixPipeChannel&) = delete;
    PosixPipeChannel& operator=(const PosixPipeChannel&) = delete;

    std::ptrdiff_t Read(char* buffer, std::size_t size) override;
    bool Write(std::string_view bytes) override;
    void Close() override;

private:
    int readFd_;
    int writeFd_;
    int wake_[2] = {-1, -1};
};
