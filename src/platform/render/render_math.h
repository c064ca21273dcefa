// 4x4 matrices for drawing. Column-major (the layout GL expects), single precision.
//
// The world is left-handed: x to the right, y up, z into the screen. A camera looks
// along its own +z, so an unrotated camera behind the track (negative z) sees the
// run direction (+x) going to the right. Clip space is GL's: x, y, z in [-1, 1].
#pragma once

#include "platform/core/math.h"

namespace zorv {

class GameObject;

struct Mat4 {
    // m[column * 4 + row]
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    static Mat4 translation(Vec3 t);
    static Mat4 scaling(Vec3 s);
    static Mat4 rotation(Quat q);
    // translation * rotation * scaling
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    // Left-handed perspective: fovY in degrees, depth from near to far maps to [-1, 1].
    static Mat4 perspective(float fovYDegrees, float aspect, float near, float far);
    // Pixel space: (0, 0) bottom left, (w, h) top right.
    static Mat4 ortho(float left, float right, float bottom, float top, float near = -1, float far = 1);
    // World -> view for an eye at `position` with orientation `rotation` (scale ignored).
    static Mat4 view(Vec3 position, Quat rotation);

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    Mat4 operator*(const Mat4& o) const;
    Vec3 transformPoint(Vec3 p) const;      // w = 1, no divide
    Vec3 transformVector(Vec3 v) const;     // w = 0
    // Clip coordinates of a point: x, y, z, w.
    void transform4(const float in[4], float out[4]) const;
    Vec3 column(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2]}; }
    // General inverse; identity if the matrix is singular.
    Mat4 inverse() const;
};

// World matrix of an object: its parents' matrices times its own local TRS. Unlike
// position()/lossyScale() this is exact under rotated, non-uniformly scaled parents.
Mat4 worldMatrix(const GameObject& o);

// Inverse-transpose of the upper 3x3 (normals of non-uniformly scaled meshes), row-major 3x3
// packed as columns for GL: out[col * 3 + row].
void normalMatrix(const Mat4& model, float out[9]);

}  // namespace zorv
