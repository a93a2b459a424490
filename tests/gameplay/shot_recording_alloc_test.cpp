// Recording a flight allocates nothing per step: counted with a replaced operator new.
#include "gameplay/ShotRecorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
}

// Every form is replaced, so that no allocation slips past the count and every pointer is
// freed by the allocator that made it.
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept {
    return operator new(size, t);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace fm {
namespace {

TEST(ShotRecording, RecordingFlightsAllocatesNothingOnceTheRecorderIsMade) {
    ShotRecorder recorder;
    const long before = g_allocations.load();
    // From the very first flight (no warm-up), through a flight longer than the buffer.
    for (int flight = 0; flight < 3; ++flight) {
        const int shot = recorder.begin(0.02f);
        const std::size_t steps = flight == 2 ? ShotRecorder::kCapacity + 50 : 400;
        for (std::size_t i = 0; i < steps; ++i)
            recorder.record(shot, {0, 1, 0.7f * float(i)}, {1, 0, 0, 0});
        recorder.end(shot);
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_EQ(recorder.lastShotSize(), ShotRecorder::kCapacity) << "a long flight keeps its start";
    EXPECT_FLOAT_EQ(recorder.lastShotAt(0.03f).position.z, 0.7f * 1.5f);
}

}  // namespace
}  // namespace fm
