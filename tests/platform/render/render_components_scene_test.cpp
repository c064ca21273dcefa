// Scene files set the drawing components' fields by name; richer values (gradients,
// bursts, curves) arrive as lists.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/point_light.h"
#include "platform/render/text_mesh.h"
#include "platform/render/trail_renderer.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {

// Checks that a scene file's JSON reaches the drawing components as usable values. SetUp writes a
// build list and one material into a temporary content folder; load() wraps a test's objects into
// the scene "s", makes the folder current and loads it at once. The tests then fetch components
// with get() and check both the plain fields and what the components compute from them, such as
// attenuation, gradient colours and particle counts.
class RenderSceneFile : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        materials().reset();
        content.write("build.json", R"({"scenes": ["s"]})");
        content.write("materials/glow.json", R"({"color": [0.1, 0.2, 0.3, 1], "emission": [0, 1, 1, 1]})");
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The material store is shared between tests, so it is emptied on both sides of each one
        // and "glow" does not outlive the folder it came from. This comes after the base teardown,
        // so the materials last as long as the engine is still clearing up.
        materials().reset();
    }
    // Takes JSON objects separated by commas, without the enclosing brackets. The folder must be
    // written and in use before the load. Exceptions from the loader pass through to the caller,
    // which the unknown anchor test needs.
    void load(const std::string& objects) {
        content.write("scenes/s.json", R"({"objects": [)" + objects + "]}");
        content.use();
        engine().loadSceneNow("s");
    }
    // Gives null when the object does not exist, so callers assert on the result before using it.
    template <class T>
    T* get(const char* object) {
        GameObject* o = find(object);
        return o ? o->getComponent<T>() : nullptr;
    }
    test::TempContent content;
};

TEST_F(RenderSceneFile, MeshCameraLightAndText) {
    load(R"(
        {"name": "floor", "components": [{"type": "MeshRenderer", "mesh": "sphere", "material": "glow"}]},
        {"name": "Main Camera", "components": [{"type": "Camera", "backgroundColor": "#102030",
            "fieldOfView": 45, "fogStart": 5, "fogEnd": 50, "farClip": 300}]},
        {"name": "lamp", "components": [{"type": "PointLight", "color": [1, 0, 1], "intensity": 2, "range": 7}]},
        {"name": "label", "components": [{"type": "TextMesh", "text": "GO", "anchor": "upperLeft",
            "characterSize": 0.5, "color": [1, 1, 0, 1], "bold": true}]}
    )");
    auto* mr = get<MeshRenderer>("floor");
    ASSERT_NE(mr, nullptr);
    EXPECT_EQ(mr->mesh, "sphere");
    EXPECT_EQ(mr->material, materials().get("glow"));

    auto* cam = get<Camera>("Main Camera");
    ASSERT_NE(cam, nullptr);
    // Green is the middle pair of "#102030": 0x20 = 32, and 32/255 = 0.125. The three pairs
    // differ, so channels in the wrong order would show.
    EXPECT_NEAR(cam->backgroundColor.g, 0x20 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 45);
    EXPECT_FLOAT_EQ(cam->fogEnd, 50);
    EXPECT_FLOAT_EQ(cam->farClip, 300);
    EXPECT_EQ(Camera::mainCamera(), cam);

    auto* light = get<PointLight>("lamp");
    ASSERT_NE(light, nullptr);
    EXPECT_FLOAT_EQ(light->range, 7);
    EXPECT_FLOAT_EQ(light->attenuation(0), 2);
    EXPECT_FLOAT_EQ(light->attenuation(7), 0);
    // The three values fit intensity * (1 - (d / range)^2)^2. At half the range that is 2 * (1 -
    // 0.25)^2 = 1.125.
    EXPECT_FLOAT_EQ(light->attenuation(3.5f), 2 * 0.75f * 0.75f);

    auto* text = get<TextMesh>("label");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "GO");
    EXPECT_EQ(text->anchor, TextAlign::TopLeft);
    EXPECT_TRUE(text->bold);
    // The scene sets no fontSize, so the 10 is the component's default.
    EXPECT_FLOAT_EQ(text->emSize(), 5.0f);  // fontSize 10 x characterSize 0.5
}

TEST_F(RenderSceneFile, ParticleSystemListsBecomeBurstsGradientAndCurves) {
    load(R"(
        {"name": "boom", "components": [{"type": "ParticleSystem", "playOnAwake": false, "rateOverTime": 0,
            "bursts": [[0.25, 40], [0, 5]], "shape": "sphere", "gravityModifier": 0.5,
            "colorOverLifetime": [[1, 1, 1, 1], [1, 0, 0, 0.5], [0, 0, 0, 0]],
            "colorOverLifetimeTimes": [0, 0.2, 1],
            "velocityOverLifetime": [0, 3, 0], "sizeOverLifetime": [[0, 1], [1, 0]], "seed": 9}]}
    )");
    auto* ps = get<ParticleSystem>("boom");
    ASSERT_NE(ps, nullptr);
    ASSERT_EQ(ps->bursts.size(), 2u);
    // The bursts keep the order of the file, with the later one first; they are not sorted by
    // time.
    EXPECT_FLOAT_EQ(ps->bursts[0].time, 0.25f);
    EXPECT_EQ(ps->bursts[0].count, 40);
    // The scene has no separate switch for this: giving the list turns the gradient on, and
    // likewise the velocity below.
    EXPECT_TRUE(ps->colorOverLifetimeEnabled);
    ASSERT_EQ(ps->colorOverLifetime.alphaKeys.size(), 3u);
    EXPECT_FLOAT_EQ(ps->colorOverLifetime.alphaKeys[1].time, 0.2f);
    // 0.1 is midway between the keys at 0 and 0.2, where green runs from 1 to 0. With evenly
    // spaced keys it would be 0.8 here, so this also proves that the list of times was used.
    EXPECT_FLOAT_EQ(ps->colorOverLifetime.evaluate(0.1f).g, 0.5f);
    EXPECT_TRUE(ps->velocityOverLifetime.enabled);
    // A plain number becomes a curve with the same value throughout the life.
    EXPECT_FLOAT_EQ(ps->velocityOverLifetime.y.evaluate(0.5f), 3);
    EXPECT_FLOAT_EQ(ps->sizeOverLifetime.evaluate(0.25f), 0.75f);
    EXPECT_FLOAT_EQ(ps->gravityModifier, 0.5f);
    // Not playing on awake: nothing until a script plays it, then both bursts by 0.25 s.
    frames(30);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->play();
    // 16 frames = 0.267 s, just past the later burst at 0.25 s, so 5 + 40 = 45. The half second
    // waited before play() does not count towards the burst times.
    frames(16);
    EXPECT_EQ(ps->particleCount(), 45);
}

TEST_F(RenderSceneFile, TrailGradientAndWidth) {
    load(R"(
        {"name": "trail", "components": [{"type": "TrailRenderer", "time": 0.3, "width": 0.6,
            "colorGradient": [[0, 1, 1, 1], [1, 0, 1, 0]], "emitting": false}]}
    )");
    auto* tr = get<TrailRenderer>("trail");
    ASSERT_NE(tr, nullptr);
    EXPECT_FLOAT_EQ(tr->time, 0.3f);
    // The single "width" of the scene file arrives in startWidth.
    EXPECT_FLOAT_EQ(tr->startWidth, 0.6f);
    EXPECT_FALSE(tr->emitting);
    EXPECT_EQ(tr->colorAt(0.5f), (Color{0.5f, 0.5f, 1, 0.5f}));
}

TEST_F(RenderSceneFile, UnknownAnchorIsAnError) {
    // A misspelt anchor has to stop the load rather than leave the text at some default position.
    EXPECT_THROW(load(R"({"name": "t", "components": [{"type": "TextMesh", "anchor": "sideways"}]})"),
                 std::runtime_error);
}

}  // namespace
