// Recording a flight allocates nothing per step: counted with a replaced operator new.
#include "gameplay/ShotRecorder.h"

#include "allocation_count.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

TEST(ShotRecording, RecordingFlightsAllocatesNothingOnceTheRecorderIsMade) {
    ShotRecorder recorder;
    const long before = fm::test::allocationCount();
    // From the very first flight (no warm-up), through a flight longer than the buffer.
    for (int flight = 0; flight < 3; ++flight) {
        const int shot = recorder.begin(0.02f);
        const std::size_t steps = flight == 2 ? ShotRecorder::kCapacity + 50 : 400;
        for (std::size_t i = 0; i < steps; ++i)
            recorder.record(shot, {0, 1, 0.7f * float(i)}, {1, 0, 0, 0});
        recorder.end(shot);
    }
    EXPECT_EQ(fm::test::allocationCount() - before, 0);
    EXPECT_EQ(recorder.lastShotSize(), ShotRecorder::kCapacity) << "a long flight keeps its start";
    EXPECT_FLOAT_EQ(recorder.lastShotAt(0.03f).position.z, 0.7f * 1.5f);
}

}  // namespace
}  // namespace fm
