#include "platform/posix_pipe_channel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace {

// A channel over two real pipes, with the other ends in the test's hands.
struct PipeChannelTest : ::testing::Test {
    int toProgram[2], fromProgram[2];
    std::unique_ptr<PosixPipeChannel> channel;
    void SetUp() override {
        ASSERT_EQ(pipe(toProgram), 0);
        ASSERT_EQ(pipe(fromProgram), 0);
        channel = std::make_unique<PosixPipeChannel>(toProgram[0], fromProgram[1]);
    }
    void TearDown() override {
        channel.reset();
        for (int fd : {toProgram[1], fromProgram[0]})
            if (fd >= 0) close(fd);
    }
};

TEST_F(PipeChannelTest, CarriesBytesBothWaysAndSeesTheOtherEndGo) {
    ASSERT_EQ(write(toProgram[1], "abc", 3), 3);
    char buffer[16];
    EXPECT_EQ(channel->Read(buffer, sizeof buffer), 3);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_TRUE(channel->Write("hello"));
    ASSERT_EQ(read(fromProgram[0], buffer, sizeof buffer), 5);

    close(toProgram[1]);
    toProgram[1] = -1;
    EXPECT_EQ(channel->Read(buffer, sizeof buffer), 0) << "the other end closed";
    // A write to a reader that is gone fails; it does not end the test runner with SIGPIPE.
    close(fromProgram[0]);
    fromProgram[0] = -1;
    EXPECT_FALSE(channel->Write(std::string(200000, 'x')));
}

TEST_F(PipeChannelTest, CloseWakesAReadAndAWriteBlockedOnAnotherThread) {
    std::ptrdiff_t got = 1;
    std::thread reader([&] {
        char buffer[16];
        got = channel->Read(buffer, sizeof buffer);
    });
    bool written = true;
    std::thread writer([&] { written = channel->Write(std::string(1 << 20, 'x')); });  // more than a pipe holds
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    channel->Close();
    reader.join();
    writer.join();
    EXPECT_EQ(got, -1);
    EXPECT_FALSE(written);
}

}  // namespace
