/*
 * Folds the name, position and rotation of every active object into one 64-bit FNV-1a digest. The
 * printer is a subsystem that checks at each frame's end whether the run was asked to quit, then
 * computes and prints the digest once. Since the hash depends on order, the same objects visited
 * in another order give another digest.
 */
#include "app/pose_hash.h"

#include "engine/scene/subsystem.h"
#include "engine/scene/world.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace fm {

namespace {
class Fnv {
public:
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i)
            h_ = (h_ ^ p[i]) * 1099511628211ull;
    }
    // Rounded, so that -0 and 0 (and the last bits of a float) hash alike.
    void number(float v) {
        // In steps of 1e-4, 1.23456 becomes 12346, while 0.00004 and -0.00004 both become 0.
        const auto q = static_cast<std::int64_t>(std::llround(static_cast<double>(v) * 1e4));
        // The eight bytes go in as they lie in memory, so digests compare only between machines of
        // the same byte order.
        bytes(&q, sizeof q);
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 14695981039346656037ull;
};

class PoseHashPrinter final : public eng::Subsystem {
public:
    explicit PoseHashPrinter(eng::World& world) : world_(world) {}
    void endFrame() override {
        if (printed_ || !world_.quitRequested()) return;
        printed_ = true;
        std::printf("{\"poseHash\":\"%016llx\"}\n",
                    static_cast<unsigned long long>(poseHash(world_)));
        std::fflush(stdout);
    }

private:
    eng::World& world_;
    bool printed_ = false;
};
}  // namespace

std::uint64_t poseHash(const eng::World& world) {
    Fnv fnv;
    world.forEachRoot([&fnv](eng::GameObject& root) {
        root.visit(false, [&fnv](const eng::GameObject& go) {
            fnv.bytes(go.name().data(), go.name().size());
            const eng::Vec3 p = go.transform().position();
            const eng::Quat q = go.transform().rotation();
            for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z})
                fnv.number(v);
            return true;
        });
        return true;
    });
    return fnv.value();
}

void addPoseHashPrinter(eng::World& world) {
    world.addSubsystem(std::make_unique<PoseHashPrinter>(world));
}

}  // namespace fm
