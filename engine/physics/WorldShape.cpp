// Ray and overlap tests for boxes and capsules in world space.
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kParallel = 1e-6f;

// Squared distance from a point given in the box's own frame to the box.
float SqrDistanceToBox(Vector3 local, Vector3 h) {
    float d = 0;
    for (int i = 0; i < 3; ++i) {
        float v = local[i];
        if (v < -h[i])
            d += (v + h[i]) * (v + h[i]);
        else if (v > h[i])
            d += (v - h[i]) * (v - h[i]);
    }
    return d;
}

Vector3 ToBoxFrame(const WorldShape& box, Vector3 p) {
    Vector3 d = p - box.center;
    return {Vector3::Dot(d, box.axes[0]), Vector3::Dot(d, box.axes[1]),
            Vector3::Dot(d, box.axes[2])};
}

// The distance to a convex set along a segment is convex in the segment parameter, so a
// ternary search converges on the nearest point.
float SqrDistanceSegmentBox(Vector3 a, Vector3 b, Vector3 halfExtents) {
    float lo = 0, hi = 1;
    for (int i = 0; i < 60; ++i) {
        float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        float d1 = SqrDistanceToBox(Vector3::LerpUnclamped(a, b, m1), halfExtents);
        float d2 = SqrDistanceToBox(Vector3::LerpUnclamped(a, b, m2), halfExtents);
        if (d1 < d2)
            hi = m2;
        else
            lo = m1;
    }
    return SqrDistanceToBox(Vector3::LerpUnclamped(a, b, (lo + hi) / 2), halfExtents);
}

// Whether a capsule (segment a-b in the box's frame, radius r) meets the box, as the search
// above finds it. Rounding puts the distance that search finds within a ten-thousandth of the
// largest coordinate of the nearest one along the segment; where the answer is plain by ten
// times that, it is decided without the search: a point of the segment that near within r of
// the box, or the segment's own box that far beyond r.
bool SegmentBoxWithin(Vector3 a, Vector3 b, Vector3 h, float r) {
    bool plain = std::isfinite(r);
    float scale = 1;
    for (int i = 0; i < 3; ++i) {
        plain =
            plain && std::isfinite(a[i]) && std::isfinite(b[i]) && std::isfinite(h[i]) && h[i] >= 0;
        scale = std::max({scale, std::fabs(a[i]), std::fabs(b[i]), h[i], std::fabs(r)});
    }
    const float margin = 1e-3f * scale;
    if (plain && std::isfinite(margin)) {
        const float within = std::fabs(r) - margin;
        if (within > 0) {
            const float nearest =
                std::min({SqrDistanceToBox(a, h), SqrDistanceToBox(b, h),
                          SqrDistanceToBox(Vector3::LerpUnclamped(a, b, 0.5f), h)});
            if (nearest <= within * within) return true;
        }
        float gap = 0;  // between the box and the segment's own box
        for (int i = 0; i < 3; ++i) {
            const float g =
                std::max({std::min(a[i], b[i]) - h[i], -h[i] - std::max(a[i], b[i]), 0.0f});
            gap += g * g;
        }
        const float beyond = std::fabs(r) + margin;
        if (gap >= beyond * beyond) return false;
    }
    return SqrDistanceSegmentBox(a, b, h) <= r * r;
}

float SqrDistanceSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    if (a <= kParallel && e <= kParallel) return r.sqrMagnitude();
    if (a <= kParallel) {
        t = Mathf::Clamp01(f / e);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= kParallel) {
            s = Mathf::Clamp01(-c / a);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            s = denom > kParallel ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).sqrMagnitude();
}

float ProjectBox(const WorldShape& b, Vector3 axis) {
    return b.halfExtents.x * std::fabs(Vector3::Dot(axis, b.axes[0])) +
           b.halfExtents.y * std::fabs(Vector3::Dot(axis, b.axes[1])) +
           b.halfExtents.z * std::fabs(Vector3::Dot(axis, b.axes[2]));
}

// Separating-axis test over the 15 candidate axes of two oriented boxes.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    Vector3 t = b.center - a.center;
    auto separated = [&](Vector3 axis) {
        float len = axis.magnitude();
        if (len < 1e-4f) return false;  // parallel edges: covered by the face axes
        axis = axis / len;
        return std::fabs(Vector3::Dot(t, axis)) > ProjectBox(a, axis) + ProjectBox(b, axis) + 1e-5f;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(a.axes[i]) || separated(b.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(Vector3::Cross(a.axes[i], b.axes[j]))) return false;
    return true;
}

bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t) {
    Vector3 w = o - c;
    float b = Vector3::Dot(w, d);
    float cc = w.sqrMagnitude() - r * r;
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

}  // namespace

WorldShape WorldShape::Box(Vector3 center, const Vector3 (&axes)[3], Vector3 halfExtents) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = center;
    for (int i = 0; i < 3; ++i) s.axes[i] = axes[i];
    s.halfExtents = halfExtents;
    return s;
}

WorldShape WorldShape::Capsule(Vector3 p0, Vector3 p1, float radius) {
    WorldShape s;
    s.kind = Kind::Capsule;
    s.p0 = p0;
    s.p1 = p1;
    s.center = (p0 + p1) * 0.5f;
    s.radius = radius;
    return s;
}

Bounds WorldShape::WorldBounds() const {
    Bounds b;
    if (kind == Kind::Box) {
        Vector3 e;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) e[j] += std::fabs(axes[i][j]) * halfExtents[i];
        b.center = center;
        b.extents = e;
    } else {
        Vector3 r{radius, radius, radius};
        b.SetMinMax(Vector3::Min(p0, p1) - r, Vector3::Max(p0, p1) + r);
    }
    return b;
}

bool WorldShape::Raycast(const Ray& ray, float maxDistance, float& distance,
                         Vector3& normal) const {
    const Vector3 o = ray.origin, d = ray.direction;
    if (kind == Kind::Box) {
        Vector3 lo = ToBoxFrame(*this, o);
        float tMin = -std::numeric_limits<float>::infinity();
        float tMax = std::numeric_limits<float>::infinity();
        int entryAxis = -1;
        float entrySign = 0;
        for (int i = 0; i < 3; ++i) {
            float di = Vector3::Dot(d, axes[i]);
            float h = halfExtents[i];
            if (std::fabs(di) < kParallel) {
                if (lo[i] < -h || lo[i] > h) return false;
                continue;
            }
            float t1 = (-h - lo[i]) / di, t2 = (h - lo[i]) / di;
            float sign = -1;  // entering through the -axis face
            if (t1 > t2) {
                std::swap(t1, t2);
                sign = 1;
            }
            if (t1 > tMin) {
                tMin = t1;
                entryAxis = i;
                entrySign = sign;
            }
            tMax = std::min(tMax, t2);
            if (tMin > tMax) return false;
        }
        if (entryAxis < 0 || tMin < 0 || tMin > maxDistance) return false;
        distance = tMin;
        normal = axes[entryAxis] * entrySign;
        return true;
    }

    // Capsule: inside counts as no hit; otherwise the nearest of the cylinder and both caps.
    if (SqrDistanceSegmentSegment(o, o, p0, p1) < radius * radius) return false;
    float best = std::numeric_limits<float>::infinity();
    Vector3 axis = p1 - p0;
    float len = axis.magnitude();
    float t;
    if (RaySphere(o, d, p0, radius, t) && t < best) best = t;
    if (RaySphere(o, d, p1, radius, t) && t < best) best = t;
    if (len > kParallel) {
        Vector3 u = axis / len, w = o - p0;
        Vector3 dp = d - u * Vector3::Dot(d, u), wp = w - u * Vector3::Dot(w, u);
        float A = dp.sqrMagnitude(), B = 2 * Vector3::Dot(wp, dp),
              C = wp.sqrMagnitude() - radius * radius;
        float disc = B * B - 4 * A * C;
        if (A > kParallel && disc >= 0) {
            t = (-B - std::sqrt(disc)) / (2 * A);
            float s = Vector3::Dot(w + d * t, u);
            if (t >= 0 && s >= 0 && s <= len && t < best) best = t;
        }
    }
    if (!std::isfinite(best) || best > maxDistance) return false;
    distance = best;
    Vector3 p = ray.GetPoint(best);
    Vector3 onAxis = p0;
    if (len > kParallel) {
        Vector3 u = axis / len;
        onAxis = p0 + u * Mathf::Clamp(Vector3::Dot(p - p0, u), 0.0f, len);
    }
    normal = (p - onAxis).normalized();
    return true;
}

bool WorldShape::Overlap(const WorldShape& a, const WorldShape& b) {
    if (a.kind == Kind::Box && b.kind == Kind::Box) return BoxesOverlap(a, b);
    if (a.kind == Kind::Capsule && b.kind == Kind::Capsule) {
        float r = a.radius + b.radius;
        return SqrDistanceSegmentSegment(a.p0, a.p1, b.p0, b.p1) <= r * r;
    }
    const WorldShape& box = a.kind == Kind::Box ? a : b;
    const WorldShape& cap = a.kind == Kind::Box ? b : a;
    return SegmentBoxWithin(ToBoxFrame(box, cap.p0), ToBoxFrame(box, cap.p1), box.halfExtents,
                            cap.radius);
}

}  // namespace engine
