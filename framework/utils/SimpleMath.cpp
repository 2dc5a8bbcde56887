/*
 * Implements stateless geometry helpers, plus random draws that advance the current engine's
 * shared stream. The range tests feed the nearest-point search, and the rotation functions build
 * on the conversion between angular velocity and quaternion rate. The segment crossing test chains
 * the closest points of two lines with a side test on each. Line and plane work is done in double
 * and narrowed to float at the end. The smoothing function alone needs state between calls, which
 * the caller holds.
 */
#include "framework/utils/SimpleMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/base/Exception.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"

namespace Sorvane::Utils {

namespace {

using engine::Quaternion;
using engine::Vector3;

// Looked up on each call instead of cached, so draws follow whichever engine is current.
engine::Random& Rng() { return engine::Engine::Current().GetRandom(); }

// Dividing by a length near zero would blow the components up, so anything up to 1e-5 becomes
// identity.
Quaternion NormalizedOrIdentity(float x, float y, float z, float w) {
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length <= 1e-5f) {
        return Quaternion::identity();
    }
    return {x / length, y / length, z / length, w / length};
}

// Critically damped spring toward `target` (the usual game-programming approximation of exp(-omega dt)).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps omega finite when the smoothing time is zero or negative. deltaTime has no
    // such floor and must be positive, because the overshoot branch divides by it.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // From 0 toward 1 at rest, with smoothTime 1 and deltaTime 0.5: omega is 2, x is 1 and decay
    // about 0.368. Change and temp are both -1, so the output is 1 - 2 × 0.368, about 0.263, and
    // the velocity about 0.737.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = (output - target) / deltaTime;
    }
    return output;
}

double Dot(Vector3 a, Vector3 b) {
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

} // namespace

Quaternion SimpleMath::RandomRotation(bool onlyY) {
    if (onlyY) {
        return Quaternion::Euler(0, Rng().Range(0.0f, 360.0f), 0);
    }
    return Quaternion::Euler(Rng().InsideUnitSphere() * 180.0f);
}

bool SimpleMath::InRange(Vector3 p, Vector3 c, float r, bool compareY) {
    float sqr = 0;
    return InRange(p, c, r, compareY, sqr);
}

bool SimpleMath::InRange(Vector3 p, Vector3 c, float r, bool compareY, float& sqr) {
    if (!compareY) {
        // p is a by-value copy, so flattening it leaves the caller's point alone.
        p.y = c.y;
    }
    sqr = SqrDist(p, c);
    // Squares avoid a root. The edge counts as inside, and a negative r acts like its absolute
    // value.
    return sqr <= r * r;
}

bool SimpleMath::InRange2D(engine::Vector2 p, engine::Vector2 c, float r) { return (p - c).SqrMagnitude() <= r * r; }

float SimpleMath::SqrDist(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude(); }

Vector3 SimpleMath::RandomVector3(bool zeroY) {
    Vector3 v = Rng().InsideUnitSphere();
    // Flattened after the draw, so zeroY does not change how far the random stream advances.
    if (zeroY) {
        v.y = 0;
    }
    return v;
}

Quaternion SimpleMath::GetRotationXZ(Vector3 a, Vector3 b) {
    const Vector3 forward{b.x - a.x, 0, b.z - a.z};
    // A squared length under 1e-10 means the points are less than 1e-5 apart on the plane, too
    // close to give a heading. Points directly above each other end here too.
    if (forward.SqrMagnitude() < 1e-10f) {
        return Quaternion::identity();
    }
    return Quaternion::LookRotation(forward);
}

Quaternion SimpleMath::AngVelToDeriv(Quaternion current, Vector3 angVel) {
    // The angular velocity multiplies from the left, so it is read in the outer axes, not the
    // rotated ones. At identity, (0, 2, 0) gives the derivative (0, 1, 0, 0).
    const Quaternion spin = Quaternion(angVel.x, angVel.y, angVel.z, 0) * current;
    return {0.5f * spin.x, 0.5f * spin.y, 0.5f * spin.z, 0.5f * spin.w};
}

Vector3 SimpleMath::DerivToAngVel(Quaternion current, Quaternion deriv) {
    // Undoes AngVelToDeriv: the inverse cancels the rotation on the right and the factor 2 cancels
    // its half.
    const Quaternion spin = deriv * Quaternion::Inverse(current);
    return {2.0f * spin.x, 2.0f * spin.y, 2.0f * spin.z};
}

Quaternion SimpleMath::IntegrateRotation(Quaternion rotation, Vector3 angularVelocity, float deltaTime) {
    // Negative time steps also return the rotation unchanged.
    if (deltaTime < engine::Mathf::Epsilon) {
        return rotation;
    }
    const Quaternion d = AngVelToDeriv(rotation, angularVelocity);
    // A straight step leaves the unit sphere: identity under (0, 2, 0) for 0.1 s becomes (0, 0.1,
    // 0, 1), of length about 1.005, hence the normalising.
    return NormalizedOrIdentity(rotation.x + d.x * deltaTime, rotation.y + d.y * deltaTime,
                                rotation.z + d.z * deltaTime, rotation.w + d.w * deltaTime);
}

// The caller must keep one deriv per smoothed rotation and pass it back each frame; sharing it
// would mix the motions.
Quaternion SimpleMath::QuaternionSmoothDamp(Quaternion rot, Quaternion target, Quaternion& deriv, float time) {
    const float dt = engine::Time::DeltaTime();
    // A paused frame leaves deriv untouched, so motion resumes at the same rate, and SmoothDamp
    // never divides by a zero time.
    if (dt < engine::Mathf::Epsilon) {
        return rot;
    }
    // q and -q are the same rotation: approach the one on rot's side.
    const float sign = Quaternion::Dot(rot, target) > 0.0f ? 1.0f : -1.0f;
    target = {target.x * sign, target.y * sign, target.z * sign, target.w * sign};
    // The four components are damped independently, which leaves the unit sphere, so the result is
    // normalised.
    const Quaternion result = NormalizedOrIdentity(
        SmoothDamp(rot.x, target.x, deriv.x, time, dt), SmoothDamp(rot.y, target.y, deriv.y, time, dt),
        SmoothDamp(rot.z, target.z, deriv.z, time, dt), SmoothDamp(rot.w, target.w, deriv.w, time, dt));
    // Keep the rate tangent to the unit sphere at the result, so it cannot grow the length.
    const float along = Quaternion::Dot(deriv, result) / Quaternion::Dot(result, result);
    deriv = {deriv.x - result.x * along, deriv.y - result.y * along, deriv.z - result.z * along,
             deriv.w - result.w * along};
    return result;
}

int SimpleMath::GetNearestIndex(Vector3 p, float r, const std::vector<Vector3>& list, bool compareY) {
    int index = -1;
    // The bound starts at the radius and shrinks to the best distance so far. Without compareY,
    // distances are horizontal.
    float best = r * r;
    for (size_t i = 0; i < list.size(); ++i) {
        float sqr = 0;
        if (InRange(list[i], p, r, compareY, sqr) && sqr <= best) {
            best = sqr;
            index = static_cast<int>(i);
        }
    }
    return index;
}

Vector3 SimpleMath::RandomBetween(Vector3 a, Vector3 b) {
    const Vector3 d = b - a;
    // A single draw scales the whole offset, which keeps the point on the segment; one draw per
    // axis would fill the box between a and b.
    return a + d.Normalized() * d.Magnitude() * Rng().Value();
}

std::string SimpleMath::NewGuid() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    const std::array<uint8_t, 16> bytes = Rng().NewGuidBytes();
    std::string out;
    out.reserve(24);
    // Each three bytes become four characters of six bits. The sixth group holds only the last
    // byte: 0xFF there gives 0xFF0000, so "_w" followed by two "A" from the zero fill.
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t b0 = bytes[i];
        const uint32_t b1 = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        const uint32_t b2 = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        const uint32_t group = b0 << 16 | b1 << 8 | b2;
        out += kAlphabet[group >> 18 & 63];
        out += kAlphabet[group >> 12 & 63];
        out += kAlphabet[group >> 6 & 63];
        out += kAlphabet[group & 63];
    }
    // 16 bytes make 22 characters and two of padding.
    out.resize(22);
    return out;
}

Vector3 SimpleMath::DirectionFromAngle(float angleInDegrees) {
    const float a = angleInDegrees * engine::Mathf::Deg2Rad;
    return {std::sin(a), 0, std::cos(a)};
}

std::vector<Vector3> SimpleMath::GetCirclePoint(Vector3 center, float radius, float step) {
    constexpr float kTwoPi = engine::Mathf::PI * 2.0f;
    // Written as a negation so that NaN is refused too.
    if (!(step > 0.0f)) {
        throw engine::ArgumentOutOfRangeException("step must be positive");
    }
    // Floats are coarsest just below 2π: a step that still moves t there moves it everywhere before.
    if (kTwoPi + step == kTwoPi) {
        throw engine::ArgumentOutOfRangeException("step is too small to go round the circle");
    }
    std::vector<Vector3> points;
    for (float t = 0; t < kTwoPi; t += step) {
        // Starts on +x and turns toward +z, unlike DirectionFromAngle, whose zero is +z. A step of
        // 1 gives seven points, for t = 0 to 6.
        points.push_back(center + Vector3(std::cos(t), 0, std::sin(t)) * radius);
    }
    return points;
}

bool SimpleMath::LinePlaneIntersection(Vector3& intersection, Vector3 linePoint, Vector3 lineVec,
                                       Vector3 planeNormal, Vector3 planePoint) {
    const double denominator = Dot(lineVec, planeNormal);
    // Only an exact zero counts as parallel; a nearly parallel line still gives a point, possibly
    // very far away.
    if (denominator == 0.0) {
        intersection = Vector3::zero();
        return false;
    }
    // t counts lengths of lineVec, so neither vector need be normalised. From (0, 5, 0) along (0,
    // -2, 0) to the plane y = 0: -5 / -2 = 2.5.
    const double t = Dot(planePoint - linePoint, planeNormal) / denominator;
    intersection = linePoint + lineVec * static_cast<float>(t);
    return true;
}

Vector3 SimpleMath::SetVectorLength(Vector3 vector, float size) { return vector.Normalized() * size; }

bool SimpleMath::ClosestPointsOnTwoLines(Vector3& closestPointLine1, Vector3& closestPointLine2, Vector3 linePoint1,
                                         Vector3 lineVec1, Vector3 linePoint2, Vector3 lineVec2) {
    // In double: a e - b² cancels badly in single precision for lines a few degrees apart.
    const double a = Dot(lineVec1, lineVec1);
    const double b = Dot(lineVec1, lineVec2);
    const double e = Dot(lineVec2, lineVec2);
    const double d = a * e - b * b;
    // d is a × e × sin² of the angle, so scaling by a × e makes the test independent of the
    // vectors' lengths. The negated form also catches zero directions and NaN.
    if (!(d > 1e-12 * a * e)) {
        closestPointLine1 = Vector3::zero();
        closestPointLine2 = Vector3::zero();
        return false;
    }
    const Vector3 r = linePoint1 - linePoint2;
    const double c = Dot(lineVec1, r);
    const double f = Dot(lineVec2, r);
    // For the x axis and a line through (3, 1, 2) along +y: c = -3, f = -1, d = 1, so s = 3 and t
    // = -1, giving (3, 0, 0) and (3, 0, 2).
    const double s = (b * f - c * e) / d;
    const double t = (a * f - c * b) / d;
    closestPointLine1 = linePoint1 + lineVec1 * static_cast<float>(s);
    closestPointLine2 = linePoint2 + lineVec2 * static_cast<float>(t);
    return true;
}

int SimpleMath::PointOnWhichSideOfLineSegment(Vector3 linePoint1, Vector3 linePoint2, Vector3 point) {
    const Vector3 lineVec = linePoint2 - linePoint1;
    const Vector3 pointVec = point - linePoint1;
    const double length2 = Dot(lineVec, lineVec);
    if (length2 == 0.0) {
        // With both ends equal there is no direction: the point itself is 0 and everything else
        // counts as beyond the first end.
        return pointVec.SqrMagnitude() == 0.0f ? 0 : 1;
    }
    // The projection as a fraction of the segment: from x = 0 to 4, x = 6 gives 1.5 and returns 2,
    // while x = -1 gives -0.25 and returns 1.
    const double t = Dot(pointVec, lineVec) / length2;
    if (t < 0.0) {
        return 1;
    }
    return t > 1.0 ? 2 : 0;
}

bool SimpleMath::AreLineSegmentsCrossing(Vector3 pointA1, Vector3 pointA2, Vector3 pointB1, Vector3 pointB2) {
    Vector3 closestA;
    Vector3 closestB;
    if (!ClosestPointsOnTwoLines(closestA, closestB, pointA1, pointA2 - pointA1, pointB1, pointB2 - pointB1)) {
        // Parallel segments count as not crossing, even when they overlap.
        return false;
    }
    // The gap between the two points is not compared, so segments passing over one another count
    // as crossing.
    return PointOnWhichSideOfLineSegment(pointA1, pointA2, closestA) == 0 &&
           PointOnWhichSideOfLineSegment(pointB1, pointB2, closestB) == 0;
}

engine::Color SimpleMath::DotColor(engine::Color a, engine::Color b) {
    // Input alphas are ignored and nothing is clamped: white with white gives 3.
    const float d = a.r * b.r + a.g * b.g + a.b * b.b;
    return {d, d, d, 1};
}

} // namespace Sorvane::Utils
