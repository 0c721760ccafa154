// Quaternion and matrix operations that are too long to stay inline.
#include "engine/core/Math.h"

namespace engine {

// The axis is normalised first, so its length doesn't matter as long as it is above 1e-5. Half the
// angle goes into the sine and cosine because a quaternion acts twice on a vector: 90 degrees
// about up gives (0, 0.7071, 0, 0.7071).
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    // Rotation about z, then x, then y: q = qy * qx * qz.
    Quaternion qx = AngleAxis(ex, Vector3::right());
    Quaternion qy = AngleAxis(ey, Vector3::up());
    Quaternion qz = AngleAxis(ez, Vector3::forward());
    // The rightmost factor reaches the vector first. eulerAngles() is derived from exactly this
    // order, so the two must change together.
    return qy * qx * qz;
}

namespace {
// Brings an angle into [0, 360): -90 becomes 270. The loops must stay in this order, because a
// tiny negative angle plus 360 rounds to exactly 360 and the second loop then turns it into 0.
float NormalizeAngle(float a) {
    while (a < 0) a += 360.0f;
    while (a >= 360.0f) a -= 360.0f;
    return a;
}
}  // namespace

// Expects a unit quaternion, as the matrix terms below hold only for length 1. Angles may come
// back in another, equal form: Euler(100, 0, 0) reads as (80, 180, 180).
Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): the rotation matrix is Ry * Rx * Rz.
    float m02 = 2 * (x * z + w * y), m22 = 1 - 2 * (x * x + y * y);
    float m12 = 2 * (y * z - w * x), m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
    float m20 = 2 * (x * z - w * y), m00 = 1 - 2 * (y * y + z * z);
    // In this rotation order m12 is -sin(x). Rounding can push it slightly past 1, where asin
    // would give NaN.
    float sinX = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sinX) * Mathf::Rad2Deg, ey, ez;
    // The limit is reached at about 89.74 degrees of pitch. There cos(x) is nearly zero, so the
    // atan2 arguments in the other branch would be mostly rounding noise.
    if (std::fabs(sinX) > 0.99999f) {
        // Gimbal lock: all of the remaining turn goes into y.
        ey = std::atan2(-m20, m00) * Mathf::Rad2Deg;
        ez = 0;
    } else {
        // m02 and m22 are sin(y) and cos(y), both times cos(x). That factor is positive here,
        // since asin stays within 90 degrees of zero, so it drops out of atan2; the same holds for
        // z.
        ey = std::atan2(m02, m22) * Mathf::Rad2Deg;
        ez = std::atan2(m10, m11) * Mathf::Rad2Deg;
    }
    return {NormalizeAngle(ex), NormalizeAngle(ey), NormalizeAngle(ez)};
}

// The dot product is the cosine of half the angle between the rotations, hence the doubling:
// 0.7071 gives 90 degrees. The absolute value makes q and -q, which are the same rotation, count
// as equal. Differences under roughly 0.16 degrees are reported as exactly 0, which RotateTowards
// tests for.
float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

// A quaternion of almost no length has no direction to keep, so it becomes the identity instead of
// being divided by nearly zero.
Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

// Blends the components and renormalises, which is cheaper than Slerp but doesn't turn at a
// constant speed. b is negated when the dot product is negative, so that the blend takes the
// shorter way round.
Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
    Quaternion r{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t,
                 a.z + (b.z * sign - a.z) * t, a.w + (b.w * sign - a.w) * t};
    return r.normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    float cosom = Dot(a, b);
    Quaternion bb = b;
    // q and -q are the same rotation; choosing the one nearer to a avoids turning the long way
    // round.
    if (cosom < 0) {
        cosom = -cosom;
        bb = {-b.x, -b.y, -b.z, -b.w};
    }
    // Below about 1.8 degrees of omega, sin(omega) is too small to divide by well, and a straight
    // blend is almost identical. This also catches a cosine that rounding has pushed above 1,
    // before acos sees it.
    if (cosom > 0.9995f) return Lerp(a, bb, t);
    float omega = std::acos(cosom);
    float so = std::sin(omega);
    // The weights keep the turning speed constant. With omega at 60 degrees and t = 0.5, both are
    // sin(30) / sin(60) = 0.577.
    float s0 = std::sin((1 - t) * omega) / so, s1 = std::sin(t * omega) / so;
    return Quaternion{a.x * s0 + bb.x * s1, a.y * s0 + bb.y * s1, a.z * s0 + bb.z * s1,
                      a.w * s0 + bb.w * s1}
        .normalized();
}

// Builds a rotation that carries +z onto forward and keeps +y as near to up as it can. A forward
// vector too short to normalise gives the identity.
Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < 1e-10f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-10f) {
        // Looking straight along up: pick any right vector.
        r = Vector3::Cross(Vector3::forward(), f);
        // The cross product above vanishes too when f lies along z; the x axis is then
        // perpendicular to it.
        if (r.sqrMagnitude() < 1e-10f) r = Vector3::right();
    }
    r = r.normalized();
    // Recomputed from f and r, so up is only a hint and needn't be perpendicular to forward. Both
    // inputs are unit length and perpendicular, so u needs no normalising.
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch solves first for a component that is large enough to divide by; s is four times
    // that component. A half turn has trace -1 and w = 0, so dividing by w would fail there.
    // Looking along +x gives trace 1, s = 2.828 and the result (0, 0.7071, 0, 0.7071).
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

// Turns by at most maxDegrees: with 90 degrees to go and a limit of 30, t is 1/3. The zero test
// also prevents a division by zero, and a negative limit stays at from because Slerp clamps t.
Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

// The cross product has length sin(angle) and 1 + d is 1 + cos(angle), which stand in the same
// ratio as the sine and cosine of the half angle. Normalising therefore gives the rotation without
// trigonometry: right to up yields (0, 0, 1, 1) / 1.414, or 90 degrees about z.
Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::Dot(a, b);
    if (d > 0.999999f) return identity();
    // For opposite vectors both the cross product and 1 + d vanish, so a half turn about some
    // perpendicular axis is used. Crossing with right fails when a lies along x, hence the second
    // try with up.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

// The right operand acts first: (A * B) * v equals A * (B * v).
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int rr = 0; rr < 4; ++rr) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
            r.at(rr, c) = s;
        }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
            at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

// Needed for projection matrices, whose w differs from 1. A w of exactly zero is replaced by 1, so
// the point comes back undivided.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = (*this) * Vector4{p.x, p.y, p.z, 1};
    float w = r.w != 0 ? r.w : 1.0f;
    return {r.x / w, r.y / w, r.z / w};
}

// Ignores the bottom row, so it matches MultiplyPoint only for matrices whose last row is 0 0 0 1,
// such as those from TRS or Ortho.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the translation column, as a direction has no position; rotation and scale still
// apply, so the length can change.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

// Computes the adjugate, the transposed matrix of cofactors, and divides it by the determinant. It
// works for any invertible matrix, projections included.
Matrix4x4 Matrix4x4::inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 r;
    // r is still the identity here, so a matrix that can't be inverted yields the identity with no
    // signal to the caller. Very small scales end up here too: a uniform scale of 1e-7 has
    // determinant 1e-21.
    if (std::fabs(det) < 1e-20f) return r;
    float invDet = 1.0f / det;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * invDet;
    return r;
}

// Equals translation * rotation * scale, written out. Scale multiplies whole columns and so acts
// before the rotation: t = (5, 0, 0), no rotation and scale 2 take (1, 0, 0) to (7, 0, 0). q must
// be unit length.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
    r.at(1, 0) = (2 * (xy + wz)) * s.x;
    r.at(2, 0) = (2 * (xz - wy)) * s.x;
    r.at(0, 1) = (2 * (xy - wz)) * s.y;
    r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
    r.at(2, 1) = (2 * (yz + wx)) * s.y;
    r.at(0, 2) = (2 * (xz + wy)) * s.z;
    r.at(1, 2) = (2 * (yz - wx)) * s.z;
    r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float n, float f) {
    // Maps a left-handed view space (camera looking along +z) to GL clip space.
    Matrix4x4 r;
    float t = 1.0f / std::tan(fovY * Mathf::Deg2Rad * 0.5f);
    // A new matrix is the identity, but here the last diagonal element must be 0 so that w is the
    // depth alone.
    for (float& v : r.m) v = 0;
    r.at(0, 0) = t / aspect;
    r.at(1, 1) = t;
    // Together with the next line this maps depth n to -1 and f to +1 after the divide. For n = 1
    // and f = 3 the terms are 2 and -3: depth 1 gives (2 - 3) / 1 = -1, depth 3 gives (6 - 3) / 3
    // = 1.
    r.at(2, 2) = (f + n) / (f - n);
    r.at(2, 3) = -2.0f * f * n / (f - n);
    r.at(3, 2) = 1.0f;
    return r;
}

// Maps the box to -1..1 on each axis, with n going to -1 and f to +1. With l = 0 and rr = 800, x =
// 800 gives 0.0025 * 800 - 1 = 1. The two limits of each pair must differ, or the division is by
// zero.
Matrix4x4 Matrix4x4::Ortho(float l, float rr, float b, float t, float n, float f) {
    Matrix4x4 r;
    r.at(0, 0) = 2.0f / (rr - l);
    r.at(1, 1) = 2.0f / (t - b);
    r.at(2, 2) = 2.0f / (f - n);
    r.at(0, 3) = -(rr + l) / (rr - l);
    r.at(1, 3) = -(t + b) / (t - b);
    r.at(2, 3) = -(f + n) / (f - n);
    return r;
}

Bounds Bounds::Transformed(const Bounds& local, const Matrix4x4& m) {
    Vector3 lo = local.min(), hi = local.max();
    // Starts as a zero-size box on the first corner; a default Bounds would pull the origin into
    // the result.
    Bounds out(m.MultiplyPoint3x4(lo), Vector3::zero());
    // The three low bits of i choose hi or lo for x, y and z: i = 5 takes hi.x, lo.y, hi.z. Corner
    // 0 is already in the box.
    for (int i = 1; i < 8; ++i)
        out.Encapsulate(m.MultiplyPoint3x4({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
    return out;
}

}  // namespace engine
