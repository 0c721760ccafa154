// Capsule against box overlaps in world space: plain cases inside and far off, and those that
// only the nearest point along the capsule's segment settles (touching, just apart, a segment
// passing over the box with both ends and its middle away from it).
#include <gtest/gtest.h>

#include "engine/physics/WorldShape.h"

using namespace engine;

namespace {

WorldShape CubeTurnedBy(float yaw, Vector3 center = {}, Vector3 half = {1, 1, 1}) {
    const Quaternion q = Quaternion::Euler({0, yaw, 0});
    const Vector3 axes[3] = {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()};
    return WorldShape::Box(center, axes, half);
}

struct CapsuleCase {
    const char* name;
    WorldShape box;
    Vector3 p0, p1;
    float radius;
    bool overlaps;
};

TEST(WorldShapeTest, CapsuleMeetsBoxOnlyWithinItsRadius) {
    const WorldShape cube = CubeTurnedBy(0);
    const CapsuleCase cases[] = {
        {"standing inside", cube, {0, -0.5f, 0}, {0, 0.5f, 0}, 0.3f, true},
        {"touching a face", cube, {1.5f, -0.5f, 0}, {1.5f, 0.5f, 0}, 0.5f, true},
        {"just apart from a face", cube, {1.51f, -0.5f, 0}, {1.51f, 0.5f, 0}, 0.5f, false},
        {"over the top, within reach", cube, {-6, 1.3f, 0}, {2, 1.3f, 0}, 0.5f, true},
        {"over the top, out of reach", cube, {-6, 1.3f, 0}, {2, 1.3f, 0}, 0.25f, false},
        {"by a turned box's corner of its world box",
         CubeTurnedBy(45),
         {1.3f, -0.5f, 1.3f},
         {1.3f, 0.5f, 1.3f},
         0.3f,
         false},
        {"a thin one through the box", cube, {-3, 0, 0}, {3, 0, 0}, 0.01f, true},
        {"a line beside the box", cube, {-3, 1.5f, 0}, {3, 1.5f, 0}, 0, false},
        {"a thin one beside the box", cube, {-3, 0, 1.02f}, {3, 0, 1.02f}, 0.01f, false},
        {"a ball deep in a large far box",
         CubeTurnedBy(30, {500, 0, -300}, {200, 2, 200}),
         {450, 0, -250},
         {450, 0, -250},
         0.5f,
         true},
    };
    for (const CapsuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const WorldShape capsule = WorldShape::Capsule(c.p0, c.p1, c.radius);
        EXPECT_EQ(WorldShape::Overlap(c.box, capsule), c.overlaps);
        EXPECT_EQ(WorldShape::Overlap(capsule, c.box), c.overlaps);
    }
}

}  // namespace
