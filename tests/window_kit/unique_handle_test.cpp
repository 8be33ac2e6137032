#include "window_kit/unique_handle.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Handles are pointers into this table; giving one back records it.
struct Recorder {
    std::vector<int*>* given = nullptr;
    void operator()(int* handle) const { given->push_back(handle); }
};
using Owner = UniqueHandle<int*, Recorder>;

TEST(UniqueHandle, GivesItsHandleBackOnceOnEveryPath) {
    int a = 0, b = 0, c = 0;
    std::vector<int*> given;
    {
        Owner owner(&a, {&given});
        EXPECT_TRUE(owner);
        EXPECT_EQ(owner.get(), &a);
        owner.reset(&b);
        EXPECT_EQ(given, (std::vector<int*>{&a}));
        Owner moved(std::move(owner));
        EXPECT_FALSE(owner);
        EXPECT_EQ(moved.get(), &b);
        Owner other(&c, {&given});
        other = std::move(moved);  // c goes back, b changes owner
        EXPECT_EQ(given, (std::vector<int*>{&a, &c}));
        EXPECT_EQ(other.get(), &b);
    }
    EXPECT_EQ(given, (std::vector<int*>{&a, &c, &b}));
}

TEST(UniqueHandle, NullIsNeverGivenBackAndReleaseHandsOver) {
    int a = 0;
    std::vector<int*> given;
    {
        Owner empty(nullptr, {&given});
        EXPECT_FALSE(empty);
        Owner owner(&a, {&given});
        EXPECT_EQ(owner.release(), &a);
        EXPECT_FALSE(owner);
    }
    EXPECT_TRUE(given.empty());
}

}  // namespace
