// Long buffers are freed off the calculating thread, short ones where they are.
#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

#include "numcore/kernel/Drop.h"
#include "numcore/split/Splitting.h"
#include "numcore/kernel/Pace.h"

namespace {

// The thread each block was given back on.
std::vector<std::thread::id>* gFreedOn = nullptr;

template <class T>
struct Recorded {
    using value_type = T;
    Recorded() = default;
    template <class U>
    Recorded(const Recorded<U>&) {}
    T* allocate(std::size_t n) { return std::allocator<T>().allocate(n); }
    void deallocate(T* p, std::size_t n) {
        if (gFreedOn) gFreedOn->push_back(std::this_thread::get_id());
        std::allocator<T>().deallocate(p, n);
    }
    bool operator==(const Recorded&) const { return true; }
};

// Everything queued on the dropping thread so far has run.
void DropsDone() {
    std::promise<void> done;
    numcore::kernel::DropInBackground([&] { done.set_value(); });
    done.get_future().wait();
}

TEST(Drop, ALongBufferIsFreedOffTheCallingThreadAShortOneAtOnce) {
    std::vector<std::thread::id> freed;
    gFreedOn = &freed;
    using Buffer = std::vector<char, Recorded<char>>;
    Buffer small(1000, 'x'), large(numcore::kernel::kDropInBackground, 'x');
    numcore::kernel::Drop(small);
    EXPECT_TRUE(small.empty());
    ASSERT_EQ(freed.size(), 1u);
    EXPECT_EQ(freed[0], std::this_thread::get_id());
    numcore::kernel::Drop(large);
    EXPECT_TRUE(large.empty());
    DropsDone();
    ASSERT_EQ(freed.size(), 2u);
    EXPECT_NE(freed[1], std::this_thread::get_id());
    gFreedOn = nullptr;
}

// Both passes over a long formula pause: the count of its operators as well as the cutting.
TEST(SplitPacing, BothPassesOverALongFormulaPause) {
    const std::size_t n = 16 * 65536;
    const std::string text(n, '7');
    std::size_t pauses = 0;
    {
        numcore::kernel::PaceScope scope([&] { ++pauses; }, 0);
        const auto tokens = numcore::SplitExpression(text);
        ASSERT_EQ(tokens.size(), 2u);
        EXPECT_EQ(tokens[1], text);
    }
    EXPECT_GE(pauses, n / 65536 + n / 4096);
}

}  // namespace
