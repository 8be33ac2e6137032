#pragma once
// BrowserProcess: the browser the own-window mode started, with the debugging pipe's two ends.
// Declared for every build; defined per system (browser_process_posix.cpp: the pipe on file
// descriptors 3 and 4, as Chromium takes it there).

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/browser_connection.h"

class BrowserProcess {
public:
    // Starts program with arguments, its output going to logPath (created anew). Throws
    // std::runtime_error with words for the player when it cannot be started. On Windows the
    // browser is started as a child of the desktop shell's process, or of the process parentId
    // names when it is not 0 (for tests where no shell runs); elsewhere parentId is not used.
    BrowserProcess(const std::string& program, const std::vector<std::string>& arguments, const std::string& logPath,
                   uint32_t parentId = 0);
    // Waits a few seconds for the browser to end by itself (after Browser.close, or a closed
    // pipe), then ends it.
    ~BrowserProcess();
    BrowserProcess(const BrowserProcess&) = delete;
    BrowserProcess& operator=(const BrowserProcess&) = delete;

    // The pipe, once: the connection takes it.
    std::unique_ptr<ByteChannel> TakeChannel();
    // True once the process has ended.
    bool HasEnded();
    // The last lines of what the browser printed: its own words when it failed to start.
    std::string LastOutput(std::size_t lines = 4) const;

private:
    struct System;
    std::unique_ptr<System> system_;
    std::unique_ptr<ByteChannel> channel_;
    std::string logPath_;
};
