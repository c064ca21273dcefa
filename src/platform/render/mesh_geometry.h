// The built-in meshes, generated in code. Every mesh is centred on its object's origin
// and unit-sized, so that the object's scale is its size:
//   cube      side 1
//   sphere    diameter 1
//   quad      1 x 1 in the xy plane, facing -z (towards a camera behind it)
//   plane     10 x 10 in the xz plane, facing +y
//   cylinder  diameter 1, height 2 along y
//   ring      a thin torus of diameter 1 in the xy plane (tube diameter 0.1)
//
// Triangles wind so that the numeric cross product (b - a) x (c - a) points out of the
// surface; in our left-handed world that is clockwise as seen from outside.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace zorv {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;  // texture coordinate, v = 0 at the image's top row
};

struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // triangles
    // Box-like meshes get glowing edges from the shader (distance to the box's edges).
    bool boxEdges = false;
    float boundingRadius = 0;  // object space, around the origin
};

// nullptr for a name that is not built in.
const MeshGeometry* builtinMesh(std::string_view name);
// The names above, in that order.
const std::vector<std::string_view>& builtinMeshNames();

}  // namespace zorv
