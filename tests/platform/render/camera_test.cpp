// The camera's projection and the choice of the main camera. The world is left-handed:
// an unrotated camera looks along +z with +x to the right of the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {

class CameraTest : public test::EngineTest {
protected:
    Camera* camera(const std::string& name, Vec3 pos, Vec3 euler = {}) {
        GameObject* o = scene().create(name);
        o->setPosition(pos);
        o->setEulerAngles(euler);
        return o->addComponent<Camera>();
    }
};

TEST_F(CameraTest, AnUprightScreenKeepsTheHorizontalView) {
    Camera* c = camera("cam", {0, 0, -10});
    c->fieldOfView = 60;
    // The point at the right edge of a 16:9 view, 10 units ahead.
    const float edge = 10 * std::tan(30.0f * 3.14159265f / 180) * 16 / 9;
    struct Case {
        int w, h;
        float verticalFov;
    };
    const Case cases[] = {{1280, 720, 60}, {1920, 1080, 60}, {2560, 1080, 60}, {720, 1280, 122.55f}, {1080, 1080, 91.49f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
        const float aspect = static_cast<float>(k.w) / static_cast<float>(k.h);
        EXPECT_NEAR(c->verticalFieldOfView(aspect), k.verticalFov, 0.1f);
        Vec3 s = c->worldToScreenPoint({edge, 0, 0}, k.w, k.h);
        if (aspect <= Camera::kDesignAspect) {
            EXPECT_NEAR(s.x, static_cast<float>(k.w), 0.5f) << "the track at the edge of the wide view stays at the edge";
        } else {
            EXPECT_LT(s.x, static_cast<float>(k.w)) << "wider screens see more, as before";
        }
        Vec3 back = c->screenToWorldPoint(s, k.w, k.h);
        EXPECT_NEAR(back.x, edge, 1e-3f);
        EXPECT_NEAR(back.y, 0, 1e-3f);
    }
}

TEST_F(CameraTest, ProjectsTheRunDirectionToTheRightAndUpToTheTop) {
    Camera* c = camera("cam", {0, 0, -10});
    c->fieldOfView = 60;
    struct Case {
        const char* what;
        Vec3 world;
        bool right, up;  // relative to the centre of the screen
    };
    Vec3 centre = c->worldToScreenPoint({0, 0, 0}, 1280, 720);
    EXPECT_NEAR(centre.x, 640, 1e-3);
    EXPECT_NEAR(centre.y, 360, 1e-3);
    EXPECT_NEAR(centre.z, 10, 1e-4);
    const Case cases[] = {{"+x", {1, 0, 0}, true, false}, {"-x", {-1, 0, 0}, false, false},
                          {"+y", {0, 1, 0}, false, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Vec3 s = c->worldToScreenPoint(k.world, 1280, 720);
        if (k.world.x != 0) {
            EXPECT_EQ(s.x > 640, k.right);
        }
        if (k.world.y != 0) {
            EXPECT_EQ(s.y > 360, k.up);
        }
    }
    // The top edge of the view at distance 10 is 10 * tan(30 deg) above the axis.
    Vec3 top = c->worldToScreenPoint({0, 10 * std::tan(30.0f * 3.14159265f / 180.0f), 0}, 1280, 720);
    EXPECT_NEAR(top.y, 720, 0.05);
}

TEST_F(CameraTest, PositivePitchLooksDown) {
    Camera* c = camera("cam", {0, 5, -10}, {20, 0, 0});
    // A point on the axis of a camera pitched down 20 degrees is below its height.
    Vec3 ahead = c->screenToWorldPoint({640, 360, 10}, 1280, 720);
    EXPECT_LT(ahead.y, 5.0f);
    EXPECT_NEAR(ahead.y, 5 - 10 * std::sin(20.0f * 3.14159265f / 180.0f), 1e-3);
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreen) {
    Camera* c = camera("cam", {-6, 4, -12}, {10.7f, 49.4f, 5});
    c->fieldOfView = 45;
    for (Vec3 w : {Vec3{0, 0.5f, 0}, Vec3{20, -1, 3}, Vec3{-3, 8, 4}}) {
        Vec3 s = c->worldToScreenPoint(w, 1280, 720);
        Vec3 back = c->screenToWorldPoint(s, 1280, 720);
        EXPECT_NEAR(back.x, w.x, 1e-3);
        EXPECT_NEAR(back.y, w.y, 1e-3);
        EXPECT_NEAR(back.z, w.z, 1e-3);
    }
}

TEST_F(CameraTest, MainCameraIsNamedMainCameraThenFlaggedThenFirst) {
    EXPECT_EQ(Camera::mainCamera(), nullptr);
    Camera* first = camera("side view", {});
    EXPECT_EQ(Camera::mainCamera(), first);
    Camera* flagged = camera("Camera Endless", {});
    flagged->main = true;
    EXPECT_EQ(Camera::mainCamera(), flagged);
    Camera* named = camera("Main Camera", {});
    EXPECT_EQ(Camera::mainCamera(), named);
    // Hidden cameras do not count.
    named->gameObject()->setActive(false);
    EXPECT_EQ(Camera::mainCamera(), flagged);
    flagged->setEnabled(false);
    EXPECT_EQ(Camera::mainCamera(), first);
}

}  // namespace
