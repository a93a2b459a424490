// Memory use: the two resident sizes read from a /proc status text, and from this process.
#include "platform/device/memory_use.h"

#include <gtest/gtest.h>

#include <vector>

using namespace fm::platform;

TEST(MemoryUse, ReadsCurrentAndPeakResidentSizesWhereverTheLinesSit) {
    auto use = parseProcStatus(
        "Name:\tfletchmoor\nVmPeak:\t  900000 kB\nVmHWM:\t   81234 kB\nVmRSS:\t   80001 kB\n"
        "VmRSSX:\t 1 kB\nThreads:\t4\n");
    ASSERT_TRUE(use);
    EXPECT_EQ(use->currentKiB, 80001);
    EXPECT_EQ(use->peakKiB, 81234);
    auto last = parseProcStatus("VmRSS: 5 kB\nVmHWM: 7 kB");  // no newline after the last line
    ASSERT_TRUE(last);
    EXPECT_EQ(last->peakKiB, 7);
}

TEST(MemoryUse, NothingUnlessBothSizesAreWholeKiB) {
    for (const char* bad :
         {"", "VmRSS:\t10 kB\n", "VmHWM:\t10 kB\n", "VmRSS:\t10 kB\nVmHWM:\t-3 kB\n",
          "VmRSS:\tten kB\nVmHWM:\t10 kB\n", "VmRSS:\t10 MB\nVmHWM:\t10 kB\n",
          "VmRSS:\t10\nVmHWM:\t10 kB\n", "VmRSSX:\t10 kB\nVmHWM:\t10 kB\n"})
        EXPECT_FALSE(parseProcStatus(bad)) << bad;
}

TEST(MemoryUse, ThisProcessHoldsWhatItTouchesAndItsPeakIsAtLeastThat) {
    auto before = memoryUse();
    ASSERT_TRUE(before);
    std::vector<char> block(32 << 20, 1);  // 32 MiB, every page written
    auto after = memoryUse();
    ASSERT_TRUE(after);
    EXPECT_GE(after->currentKiB - before->currentKiB, 30 << 10) << int(block[block.size() - 1]);
    EXPECT_GE(after->peakKiB, after->currentKiB);
}
