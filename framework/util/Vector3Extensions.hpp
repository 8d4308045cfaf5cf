#pragma once
// Planar dot products, axis rotations and spherical placement on 3-component vectors. Angles are
// radians.
#include "engine/math/Vector3.hpp"

class Vector3Extensions {
public:
    // The pair (a.x, a.y) normalised (zero when its length is 1e-5 or less) dotted with the
    // un-normalised pair (b.x, b.y). DotXZ uses (x, z), DotZX (z, x) and DotYZ (y, z).
    static float DotXY(const engine::Vector3& a, const engine::Vector3& b);
    static float DotXZ(const engine::Vector3& a, const engine::Vector3& b);
    static float DotZX(const engine::Vector3& a, const engine::Vector3& b);
    static float DotYZ(const engine::Vector3& a, const engine::Vector3& b);

    // Turns v in place about one axis by angle radians; the component along that axis stays.
    // RotateX: y' = cos y - sin z, z' = sin y + cos z.
    static void RotateX(engine::Vector3& v, float angle);
    // RotateY: x' = cos x - sin z, z' = sin x + cos z.
    static void RotateY(engine::Vector3& v, float angle);
    // RotateZ: x' = cos x - sin y, y' = sin x + cos y.
    static void RotateZ(engine::Vector3& v, float angle);

    // The point at radius (metres) from the origin with the elevation measured from +Y (0 =
    // straight up) and the azimuth from +X toward +Z: (r sin(el) cos(az), r cos(el), r sin(el) sin(az)).
    static void SphericalToCartesian(engine::Vector3& p, float radius, float azimuth, float elevation);
};
