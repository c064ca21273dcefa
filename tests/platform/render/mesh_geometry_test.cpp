// The built-in meshes: sizes the colliders agree with, and triangles that face outwards
// (the renderer culls back faces, so a flipped triangle is a hole in the track).
#include <gtest/gtest.h>

#include <string>

#include "platform/render/mesh_geometry.h"

using namespace zorv;

TEST(MeshGeometry, EveryBuiltInMeshIsWellFormed) {
    for (std::string_view name : builtinMeshNames()) {
        SCOPED_TRACE(std::string(name));
        const MeshGeometry* m = builtinMesh(name);
        ASSERT_NE(m, nullptr);
        ASSERT_FALSE(m->indices.empty());
        ASSERT_EQ(m->indices.size() % 3, 0u);
        for (uint32_t i : m->indices) ASSERT_LT(i, m->vertices.size());
        for (const MeshVertex& v : m->vertices) {
            EXPECT_NEAR(length(v.normal), 1.0f, 1e-4f);
            EXPECT_LE(length(v.position), m->boundingRadius + 1e-5f);
        }
    }
    EXPECT_EQ(builtinMesh("teapot"), nullptr);
}

TEST(MeshGeometry, TrianglesWindOutwards) {
    // Convex meshes around the origin: each triangle's winding normal points away from it.
    // Flat ones: along the vertex normal.
    for (std::string_view name : {"cube", "sphere", "cylinder", "quad", "plane"}) {
        SCOPED_TRACE(std::string(name));
        const MeshGeometry* m = builtinMesh(name);
        bool flat = name == "quad" || name == "plane";
        for (size_t t = 0; t < m->indices.size(); t += 3) {
            const MeshVertex& a = m->vertices[m->indices[t]];
            const MeshVertex& b = m->vertices[m->indices[t + 1]];
            const MeshVertex& c = m->vertices[m->indices[t + 2]];
            Vec3 n = cross(b.position - a.position, c.position - a.position);
            if (length(n) < 1e-9f) continue;
            Vec3 out = flat ? a.normal : (a.position + b.position + c.position) / 3.0f;
            ASSERT_GT(dot(n, out), 0.0f) << "triangle " << t / 3;
        }
    }
}

TEST(MeshGeometry, UnitSizesMatchTheColliders) {
    struct Case {
        const char* name;
        Vec3 extent;  // half size along x, y, z
    };
    const Case cases[] = {{"cube", {0.5f, 0.5f, 0.5f}}, {"sphere", {0.5f, 0.5f, 0.5f}},
                          {"cylinder", {0.5f, 1.0f, 0.5f}}, {"quad", {0.5f, 0.5f, 0}},
                          {"plane", {5, 0, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec3 hi{};
        for (const MeshVertex& v : builtinMesh(c.name)->vertices)
            for (int i = 0; i < 3; ++i) hi[i] = std::max(hi[i], std::fabs(v.position[i]));
        EXPECT_NEAR(hi.x, c.extent.x, 1e-4f);
        EXPECT_NEAR(hi.y, c.extent.y, 1e-4f);
        EXPECT_NEAR(hi.z, c.extent.z, 1e-4f);
    }
}
