#pragma once
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace Sorvane::Utils {

/// Vector, rotation and line geometry. Random draws come from the engine's seeded random stream.
class SimpleMath {
public:
    SimpleMath() = delete;

    /// onlyY: a turn about y by a uniform angle in [0, 360]; else Euler angles of a random point in the unit
    /// ball times 180.
    static engine::Quaternion RandomRotation(bool onlyY);
    /// Whether p lies within r of c; without compareY, p is taken at c's height.
    static bool InRange(engine::Vector3 p, engine::Vector3 c, float r, bool compareY);
    /// As InRange, also giving the squared distance it compared.
    static bool InRange(engine::Vector3 p, engine::Vector3 c, float r, bool compareY, float& sqr);
    static bool InRange2D(engine::Vector2 p, engine::Vector2 c, float r);
    static float SqrDist(engine::Vector3 a, engine::Vector3 b);
    /// A random point in the unit ball, at height 0 when zeroY.
    static engine::Vector3 RandomVector3(bool zeroY);
    /// The rotation looking along (b - a) flattened onto the xz plane; identity when that is (nearly) zero.
    static engine::Quaternion GetRotationXZ(engine::Vector3 a, engine::Vector3 b);
    /// Quaternion derivative of `current` under angular velocity `angVel` (radians per second).
    static engine::Quaternion AngVelToDeriv(engine::Quaternion current, engine::Vector3 angVel);
    static engine::Vector3 DerivToAngVel(engine::Quaternion current, engine::Quaternion deriv);
    /// One explicit Euler step of `rotation` under `angularVelocity`, normalised.
    static engine::Quaternion IntegrateRotation(engine::Quaternion rotation, engine::Vector3 angularVelocity,
                                                float deltaTime);
    /// Critically damped approach of `rot` to `target` over about `time` seconds with this frame's time;
    /// `deriv` carries the rate from frame to frame.
    static engine::Quaternion QuaternionSmoothDamp(engine::Quaternion rot, engine::Quaternion target,
                                                   engine::Quaternion& deriv, float time);
    /// Index of the nearest point within r of p (ties keep the later point), -1 when none.
    static int GetNearestIndex(engine::Vector3 p, float r, const std::vector<engine::Vector3>& list, bool compareY);
    /// A uniform random point of the segment from a to b.
    static engine::Vector3 RandomBetween(engine::Vector3 a, engine::Vector3 b);
    /// 22 characters of the URL-safe base64 alphabet ("-" and "_" for "+" and "/") from 16 random bytes.
    static std::string NewGuid();
    /// (sin a, 0, cos a): 0 degrees looks along +z, 90 along +x.
    static engine::Vector3 DirectionFromAngle(float angleInDegrees);
    /// center + radius × (cos t, 0, sin t) for t = 0, step, 2 step, ... while t < 2π (summed in single
    /// precision). ArgumentOutOfRangeException for a step that is not positive or too small to advance t.
    static std::vector<engine::Vector3> GetCirclePoint(engine::Vector3 center, float radius, float step);
    /// False (and a zero point) when the line runs parallel to the plane.
    static bool LinePlaneIntersection(engine::Vector3& intersection, engine::Vector3 linePoint,
                                      engine::Vector3 lineVec, engine::Vector3 planeNormal,
                                      engine::Vector3 planePoint);
    /// The vector's direction at length `size`; zero for a (nearly) zero vector.
    static engine::Vector3 SetVectorLength(engine::Vector3 vector, float size);
    /// The closest points of two infinite lines; false (zero points) when they are parallel (within about
    /// 1e-6 radians) or a direction is zero.
    static bool ClosestPointsOnTwoLines(engine::Vector3& closestPointLine1, engine::Vector3& closestPointLine2,
                                        engine::Vector3 linePoint1, engine::Vector3 lineVec1,
                                        engine::Vector3 linePoint2, engine::Vector3 lineVec2);
    /// For a point on the segment's line: 0 on the segment (ends included), 1 beyond the first end, 2 beyond
    /// the second.
    static int PointOnWhichSideOfLineSegment(engine::Vector3 linePoint1, engine::Vector3 linePoint2,
                                             engine::Vector3 point);
    /// Whether the closest points of the two segments' lines exist and each lies on its own segment.
    static bool AreLineSegmentsCrossing(engine::Vector3 pointA1, engine::Vector3 pointA2, engine::Vector3 pointB1,
                                        engine::Vector3 pointB2);
    /// Grey of the dot product of the colours' r, g and b, alpha 1.
    static engine::Color DotColor(engine::Color a, engine::Color b);
};

} // namespace Sorvane::Utils
