/*
 * Builds the built-in meshes as vertex and index lists, once, on the first lookup, and returns
 * pointers into that table. Each maker pushes vertices with their normals and texture coordinates,
 * passes triangles through tri(), which needs the vertices to be there already, and ends with
 * finish(), which measures the result. Curved shapes repeat their first column of vertices at the
 * end, because the same position needs u = 0 on one side of the seam and u = 1 on the other.
 */
#include "platform/render/mesh_geometry.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace zorv {

namespace {

constexpr float kPi = 3.14159265358979f;

// Adds a triangle, flipped if needed so that its winding matches the outward normal n.
void tri(MeshGeometry& m, uint32_t a, uint32_t b, uint32_t c, Vec3 n) {
    Vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
    // Lets the makers list corners in either order. A triangle with no area gives 0 here and keeps
    // its order.
    if (dot(cross(pb - pa, pc - pa), n) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Takes the farthest vertex from the origin, so it must run after the last vertex is added. For
// the cube that is a corner at (0.5, 0.5, 0.5), about 0.866.
void finish(MeshGeometry& m) {
    float r = 0;
    for (auto& v : m.vertices) r = std::max(r, length(v.position));
    m.boundingRadius = r;
}

MeshGeometry makeCube() {
    MeshGeometry m;
    m.boxEdges = true;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Faces do not share vertices, since a corner needs a different normal on each of its three
    // faces: 6 x 4 = 24 vertices and 36 indices.
    for (Vec3 n : normals) {
        // Two axes spanning the face.
        Vec3 u = std::fabs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        // Needs u perpendicular to n, which is why the y faces take the x axis above; a parallel u
        // would give a zero vector and a collapsed face.
        Vec3 v = cross(n, u);
        auto base = static_cast<uint32_t>(m.vertices.size());
        for (auto [su, sv] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}})
            m.vertices.push_back({n * 0.5f + u * (0.5f * su) + v * (0.5f * sv), n, {(su + 1) * 0.5f, (1 - sv) * 0.5f}});
        tri(m, base, base + 1, base + 2, n);
        tri(m, base, base + 2, base + 3, n);
    }
    finish(m);
    return m;
}

MeshGeometry makeSphere(int segments, int rings) {
    MeshGeometry m;
    for (int r = 0; r <= rings; ++r) {
        float theta = kPi * static_cast<float>(r) / static_cast<float>(rings);
        // Runs to segments inclusive, so a row has segments + 1 vertices. The 32 by 16 sphere has
        // 33 x 17 = 561.
        for (int s = 0; s <= segments; ++s) {
            float phi = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            m.vertices.push_back({n * 0.5f, n, {static_cast<float>(s) / static_cast<float>(segments),
                                               static_cast<float>(r) / static_cast<float>(rings)}});
        }
    }
    // Must match the push order above: whole rows, segments + 1 apart. With 32 segments, at(1, 0)
    // is 33.
    auto at = [&](int r, int s) { return static_cast<uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = at(r, s), b = at(r + 1, s), c = at(r + 1, s + 1), d = at(r, s + 1);
            Vec3 centre = normalize(m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal + m.vertices[d].normal);
            // In the first row a and d both lie on the pole, so this triangle would have no area;
            // in the last row the same holds for b and c in the next one.
            if (r != 0) tri(m, a, b, d, centre);
            if (r != rings - 1) tri(m, b, c, d, centre);
        }
    finish(m);
    return m;
}

MeshGeometry makeQuad() {
    MeshGeometry m;
    Vec3 n{0, 0, -1};
    // The top edge, y = 0.5, gets v = 0, the image's top row.
    for (auto [x, y] : {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}})
        m.vertices.push_back({{x, y, 0}, n, {x + 0.5f, 0.5f - y}});
    tri(m, 0, 1, 2, n);
    tri(m, 0, 2, 3, n);
    finish(m);
    return m;
}

MeshGeometry makePlane() {
    MeshGeometry m;
    Vec3 n{0, 1, 0};
    for (auto [x, z] : {std::pair{-5.f, -5.f}, {5.f, -5.f}, {5.f, 5.f}, {-5.f, 5.f}}) m.vertices.push_back({{x, 0, z}, n, {(x + 5) / 10, (5 - z) / 10}});
    tri(m, 0, 1, 2, n);
    tri(m, 0, 2, 3, n);
    finish(m);
    return m;
}

MeshGeometry makeCylinder(int segments) {
    MeshGeometry m;
    // Side.
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        Vec3 n{std::cos(a), 0, std::sin(a)};
        float u = static_cast<float>(s) / static_cast<float>(segments);
        m.vertices.push_back({{n.x * 0.5f, -1, n.z * 0.5f}, n, {u, 1}});
        m.vertices.push_back({{n.x * 0.5f, 1, n.z * 0.5f}, n, {u, 0}});
    }
    for (int s = 0; s < segments; ++s) {
        // Vertices come in bottom and top pairs: b and b + 1 at this angle, b + 2 and b + 3 at the
        // next.
        auto b = static_cast<uint32_t>(s * 2);
        Vec3 n = normalize(m.vertices[b].normal + m.vertices[b + 2].normal);
        tri(m, b, b + 1, b + 3, n);
        tri(m, b, b + 3, b + 2, n);
    }
    // Caps.
    for (float y : {-1.0f, 1.0f}) {
        Vec3 n{0, y, 0};
        // The caps have vertices of their own because their normals point along y while the side's
        // point outwards. The centre comes first and the rim follows it, so rim vertex s is centre
        // + 1 + s.
        auto centre = static_cast<uint32_t>(m.vertices.size());
        m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            m.vertices.push_back({{std::cos(a) * 0.5f, y, std::sin(a) * 0.5f}, n,
                                  {std::cos(a) * 0.5f + 0.5f, std::sin(a) * 0.5f + 0.5f}});
        }
        for (int s = 0; s < segments; ++s)
            tri(m, centre, centre + 1 + static_cast<uint32_t>(s), centre + 2 + static_cast<uint32_t>(s), n);
    }
    finish(m);
    return m;
}

MeshGeometry makeRing(int segments, int sides) {
    MeshGeometry m;
    // R is the distance from the origin to the middle of the tube and r the tube's own radius, so
    // the outer edge is at 0.45 + 0.05 = 0.5.
    const float R = 0.45f, r = 0.05f;
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        Vec3 dir{std::cos(a), std::sin(a), 0};
        for (int j = 0; j <= sides; ++j) {
            float b = 2 * kPi * static_cast<float>(j) / static_cast<float>(sides);
            // Circles the tube in the plane of dir and z: b = 0 points away from the ring's
            // centre, and half a turn later n points back at it.
            Vec3 n = dir * std::cos(b) + Vec3{0, 0, std::sin(b)};
            m.vertices.push_back({dir * R + n * r, n, {static_cast<float>(i) / static_cast<float>(segments),
                                                        static_cast<float>(j) / static_cast<float>(sides)}});
        }
    }
    auto at = [&](int i, int j) { return static_cast<uint32_t>(i * (sides + 1) + j); };
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < sides; ++j) {
            uint32_t a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            Vec3 n = normalize(m.vertices[a].normal + m.vertices[c].normal);
            tri(m, a, b, c, n);
            tri(m, a, c, d, n);
        }
    finish(m);
    return m;
}

}  // namespace

const std::vector<std::string_view>& builtinMeshNames() {
    static const std::vector<std::string_view> names = {"cube", "sphere", "quad", "plane", "cylinder", "ring"};
    return names;
}

const MeshGeometry* builtinMesh(std::string_view name) {
    // Built on the first call and not changed afterwards, so the returned pointers last until the
    // program's static objects are destroyed. A new mesh must also go into the name list above.
    // The std::less<> comparator allows lookup by string_view without making a string.
    static const std::map<std::string, MeshGeometry, std::less<>> meshes = [] {
        std::map<std::string, MeshGeometry, std::less<>> m;
        m["cube"] = makeCube();
        m["sphere"] = makeSphere(32, 16);
        m["quad"] = makeQuad();
        m["plane"] = makePlane();
        m["cylinder"] = makeCylinder(32);
        m["ring"] = makeRing(48, 10);
        return m;
    }();
    auto it = meshes.find(name);
    return it == meshes.end() ? nullptr : &it->second;
}

}  // namespace zorv
