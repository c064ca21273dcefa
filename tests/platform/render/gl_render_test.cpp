// The OpenGL renderer on a real context. Without a display these use SDL's offscreen
// driver (Mesa EGL); only if even that gives no context are they skipped, saying why.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "decode_png.h"
#include "platform/app/session.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/gl_window.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/screen_capture.h"
#include "platform/render/text_mesh.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/overlay.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {

// Draws small scenes with the real renderer, reads the frame back as an Image and judges it by
// brightness or exact colour at chosen pixels. The fixture's tests share one window and renderer,
// which each test attaches to the engine and detaches again, so settings changed on the renderer
// must be set anew. Expected positions often come from the camera's projection, whose y grows
// upwards while image rows count from the top. The last two tests stand outside the fixture and
// manage the engine's renderer themselves.
float luminance(const Image& img, int x, int yFromTop) {
    // Points off the image read the nearest edge pixel, so a sampling square may hang over the
    // border.
    x = std::clamp(x, 0, img.width - 1);
    yFromTop = std::clamp(yFromTop, 0, img.height - 1);
    const uint8_t* p = &img.rgba[(static_cast<size_t>(yFromTop) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4];
    // The weights add up to 1, so white gives 1 and pure green about 0.72. The stored bytes are
    // used as they are, with no gamma conversion.
    return (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.0f;
}

// Mean luminance of a square of side 2r+1 around (x, y from the top).
float meanLuminance(const Image& img, int x, int y, int r) {
    // With r = 4 this averages 9 x 9 = 81 samples. Clamped samples count too, so n is the same at
    // the border.
    float sum = 0;
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx, ++n) sum += luminance(img, x + dx, y + dy);
    return sum / static_cast<float>(n);
}

// Holds the context for the whole suite in static members and gives each test a freshly reset
// engine and material set.
class GlRenderTest : public test::EngineTest {
protected:
    static void SetUpTestSuite() {
        // Never a window on the developer's screen, and a context even without a display.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowConfig cfg;
        cfg.title = "zorv tests";
        std::string why;
        // Ownership passes to the static pointer; TearDownTestSuite deletes it.
        window_ = GlWindow::create(cfg, &why).release();
        if (!window_) {
            whyNot_ = why;
            return;
        }
        // A constructor that throws leaves window_ set and renderer_ null. SetUp therefore tests
        // renderer_, which covers both kinds of failure.
        try {
            renderer_ = new GlRenderer(*window_);
        } catch (const std::exception& e) {
            whyNot_ = e.what();
        }
    }
    static void TearDownTestSuite() {
        // The renderer goes first because it was built on a reference to the window. Either
        // pointer may be null here, which delete accepts.
        delete renderer_;
        delete window_;
        renderer_ = nullptr;
        window_ = nullptr;
    }
    void SetUp() override {
        EngineTest::SetUp();
        // The skip leaves SetUp at once and the test body does not run, but TearDown still does,
        // so TearDown must work without a renderer.
        if (!renderer_) GTEST_SKIP() << "no OpenGL context: " << whyNot_;
        engine().setRenderer(renderer_);
        // The renderer outlives each test and several tests lower the quality, so it is set back
        // here.
        renderer_->setQuality(2);
        materials().reset();
        engine().setContentRoot(findContentRoot(""));
    }
    void TearDown() override {
        engine().setRenderer(nullptr);
        EngineTest::TearDown();
        materials().reset();
    }

    Image shot() {
        Image img;
        // An ASSERT cannot be used in a function that returns a value, so a failed capture is
        // recorded and the caller carries on with img.
        EXPECT_TRUE(renderer_->capture(img));
        return img;
    }
    // A camera at the origin looking along +z over a plain background.
    Camera* plainCamera(Color bg) {
        GameObject* o = scene().create("Main Camera");
        auto* c = o->addComponent<Camera>();
        c->backgroundColor = bg;
        // Objects nearer than 20 stay clear of the fog, and beyond 60 they take the background
        // colour; the fog test places its cube at 8 and 70 to fall on either side.
        c->fogStart = 20;
        c->fogEnd = 60;
        return c;
    }

    static GlWindow* window_;
    static GlRenderer* renderer_;
    static std::string whyNot_;
};

GlWindow* GlRenderTest::window_ = nullptr;
GlRenderer* GlRenderTest::renderer_ = nullptr;
std::string GlRenderTest::whyNot_;

TEST_F(GlRenderTest, TestTrackCaptureIsAFullFrameWithALitBallAgainstADarkSky) {
    engine().loadBuildList();
    engine().loadSceneNow("test_track");
    frames(20);
    Image img = shot();
    EXPECT_EQ(img.width, renderer_->width());
    EXPECT_EQ(img.height, renderer_->height());
    EXPECT_EQ(img.width, 1280);
    EXPECT_EQ(img.height, 720);
    // Fatal, because the loops below index the pixels by this size.
    ASSERT_EQ(img.rgba.size(), static_cast<size_t>(img.width * img.height * 4));

    // Each colour is packed into 24 bits without alpha, so pixels that differ only in alpha count
    // as one.
    std::set<uint32_t> colours;
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        colours.insert(img.rgba[i] | (img.rgba[i + 1] << 8) | (img.rgba[i + 2] << 16));
    EXPECT_GT(colours.size(), 200u) << "the frame looks blank";

    Camera* cam = Camera::mainCamera();
    ASSERT_NE(cam, nullptr);
    GameObject* ball = find("ball");
    ASSERT_NE(ball, nullptr);
    Vec3 s = cam->worldToScreenPoint(ball->position(), img.width, img.height);
    ASSERT_GT(s.z, 0) << "the ball is behind the camera";
    // Screen y is measured from the bottom and image rows from the top: y = 500 in a 720 high
    // image is row 220.
    int bx = static_cast<int>(s.x), by = img.height - static_cast<int>(s.y);
    float ballLum = meanLuminance(img, bx, by, 4);
    // Covers rows 4 to 20 in the middle columns, close to the top edge.
    float skyLum = meanLuminance(img, img.width / 2, 12, 8);
    EXPECT_GT(ballLum, skyLum + 0.3f) << "ball at (" << bx << ", " << by << ")";
    EXPECT_LT(skyLum, 0.15f) << "the sky should be dark";
}

TEST_F(GlRenderTest, BackgroundFillsAnEmptyViewAndTheFogHidesFarObjects) {
    renderer_->setQuality(0);
    Color bg{0.2f, 0.1f, 0.3f, 1};
    plainCamera(bg);
    Material* red = materials().create("red");
    // With a black base colour, the red seen on screen comes from the emission alone.
    red->color = {0, 0, 0, 1};
    red->emission = {1, 0, 0, 1};
    red->shader = ShaderKind::Unlit;
    GameObject* cube = scene().create("cube");
    cube->setLocalScale({2, 2, 2});
    cube->addComponent<MeshRenderer>()->material = red;

    struct Case {
        float z;
        bool visible;
    };
    // The cube is in clear view at 8, past the end of the fog at 70 and behind the camera at -8.
    // The last case also supplies the culled mesh expected after the loop.
    for (Case c : {Case{8, true}, Case{70, false}, Case{-8, false}}) {
        SCOPED_TRACE(c.z);
        cube->setPosition({0, 0, c.z});
        frames(1);
        Image img = shot();
        const uint8_t* centre = &img.rgba[(static_cast<size_t>(img.height / 2) * static_cast<size_t>(img.width) +
                                           static_cast<size_t>(img.width / 2)) * 4];
        if (c.visible) {
            EXPECT_GT(centre[0], 200);
            EXPECT_LT(centre[1], 40);
        } else {
            // The background is 51, 25.5 and 76.5 in bytes; the tolerance of 1.5 leaves room for
            // rounding.
            EXPECT_NEAR(centre[0], 0.2 * 255, 1.5);
            EXPECT_NEAR(centre[1], 0.1 * 255, 1.5);
            EXPECT_NEAR(centre[2], 0.3 * 255, 1.5);
        }
    }
    EXPECT_GE(renderer_->stats().meshesCulled, 1);
}

TEST_F(GlRenderTest, GlowAtFullQualityLightsTheSurroundingsOfBrightThings) {
    plainCamera({0, 0, 0, 1});
    Material* hot = materials().create("hot");
    hot->color = {1, 1, 1, 1};
    hot->emission = {1, 1, 1, 1};
    hot->shader = ShaderKind::Unlit;
    GameObject* ball = scene().create("ball");
    ball->setPosition({0, 0, 10});
    auto* mr = ball->addComponent<MeshRenderer>();
    mr->mesh = "sphere";
    mr->material = hot;

    Camera* cam = Camera::mainCamera();
    // The sphere has radius 0.5, so projecting a point that far to the right of its centre and
    // subtracting the middle column gives its radius in pixels.
    float radius = cam->worldToScreenPoint({0.5f, 0, 10}, 1280, 720).x - 640;
    // The halo is sampled 1.6 radii out in a patch reaching 2 pixels each way. At a radius of 10
    // the patch starts at 14, still outside the ball.
    ASSERT_GT(radius, 10);
    // Redraws the same scene at the given quality, so the two results differ only by what the
    // quality setting adds.
    auto halo = [&](int quality) {
        renderer_->setQuality(quality);
        frames(1);
        Image img = shot();
        // Images are written only when ZORV_DUMP is set, for looking at by eye; the result of the
        // write does not affect the test.
        if (getenv("ZORV_DUMP")) writePng(img, "/tmp/shots/glow" + std::to_string(quality) + ".png");
        return meanLuminance(img, 640 + static_cast<int>(radius * 1.6f), 360, 2);
    };
    float plain = halo(0), glowing = halo(2);
    EXPECT_LT(plain, 0.02f);
    EXPECT_GT(glowing, plain + 0.03f);
}

TEST_F(GlRenderTest, ParticlesTrailsAndWorldTextAddLightInFrontOfTheCamera) {
    renderer_->setQuality(0);
    plainCamera({0, 0, 0, 1});
    struct Case {
        const char* what;
        std::function<void(GameObject*)> build;
    };
    const Case cases[] = {
        {"particles",
         [](GameObject* o) {
             auto* ps = o->addComponent<ParticleSystem>();
             ps->seed = 4;
             // No steady emission, so the burst is the only source of particles, and a start speed
             // of 0 gives them no initial motion away from the object.
             ps->rateOverTime = 0;
             ps->bursts = {{0, 200}};
             ps->shape = "sphere";
             ps->radius = 1;
             ps->startSpeed = 0;
             ps->startSize = 0.6f;
             ps->startLifetime = 5;
         }},
        {"trail",
         [](GameObject* o) {
             auto* tr = o->addComponent<TrailRenderer>();
             tr->startWidth = tr->endWidth = 1.0f;
             tr->time = 5;
         }},
        {"text",
         [](GameObject* o) {
             auto* t = o->addComponent<TextMesh>();
             t->text = "MMMM";
             t->characterSize = 0.2f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = scene().create(c.what);
        bool sweep = std::string(c.what) == "trail";
        // The trail's object starts at its first path point, so no stretch is drawn from
        // elsewhere. The loop then moves it in steps of 0.2 from -2 to 2, crossing the centre at i
        // = 10.
        o->setPosition({sweep ? -2.0f : 0.0f, 0, 8});
        c.build(o);
        // A trail needs a path: sweep its object across the middle of the view.
        for (int i = 0; i <= 20; ++i) {
            if (sweep) o->setPosition({-2 + 0.2f * static_cast<float>(i), 0, 8});
            frames(1);
        }
        Image img = shot();
        float lit = meanLuminance(img, 640, 360, 40);
        EXPECT_GT(lit, 0.05f);
        // Destroying the object and drawing one more frame must leave the centre dark, which also
        // keeps one case's light out of the next.
        destroy(o);
        frames(1);
        EXPECT_LT(meanLuminance(shot(), 640, 360, 40), 0.005f) << "gone with its object";
    }
}

TEST_F(GlRenderTest, OverlayTextIsDrawnOnTopInPixelSpace) {
    renderer_->setQuality(0);
    plainCamera({0, 0, 0, 1});
    frames(1);
    // The label is submitted between frames and appears in the frame drawn next, which is the one
    // captured.
    ui::overlayLabel(0, 0, 600, 120, "HHHH", 96, {1, 1, 1, 1});
    frames(1);
    Image img = shot();
    // Adds 1 for each pixel above 0.8. The label's area has 600 x 120 = 72000 pixels, so the limit
    // of 1000 asks for under 2 percent of it.
    int bright = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 600; ++x) bright += luminance(img, x, y) > 0.8f;
    EXPECT_GT(bright, 1000) << "the label's glyphs should cover the top-left corner";
    // Nothing at the bottom of the screen.
    EXPECT_LT(meanLuminance(img, 300, img.height - 60, 50), 0.01f);
}

TEST_F(GlRenderTest, MaterialTextureIsMappedUprightOntoAQuad) {
    renderer_->setQuality(0);
    // The folder belongs to this test alone; SetUp points the engine back at the normal content
    // root for the next one.
    test::TempContent content;
    std::filesystem::create_directories(content.root() / "textures");
    // 2 x 2: red, green on the top row; blue, white below.
    Image tex;
    tex.width = tex.height = 2;
    tex.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    ASSERT_TRUE(writePng(tex, content.root() / "textures" / "quadrants.png"));
    engine().setContentRoot(content.root());

    plainCamera({0, 0, 0, 1});
    Material* m = materials().create("pictured");
    // White colour and black emission leave the texture's own colours unchanged, which the exact
    // comparisons below depend on.
    m->color = Color::white();
    m->emission = Color::black();
    m->shader = ShaderKind::Unlit;
    m->texture = "quadrants";
    GameObject* q = scene().create("quad");
    q->setPosition({0, 0, 3});
    q->setLocalScale({2, 2, 1});
    auto* mr = q->addComponent<MeshRenderer>();
    mr->mesh = "quad";
    mr->material = m;
    frames(1);
    Image img = shot();
    auto px = [&](int x, int yFromTop) {
        const uint8_t* p = &img.rgba[(static_cast<size_t>(yFromTop) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // Screen quarter points well inside each quadrant of the quad.
    int l = 640 - 120, r = 640 + 120, t = 360 - 120, b = 360 + 120;
    // Four different colours tell every flip apart: upside down would put blue here, and mirrored
    // left to right would put green.
    EXPECT_EQ(px(l, t), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(px(r, t), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(px(l, b), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(px(r, b), (std::array<int, 3>{255, 255, 255}));
}

TEST_F(GlRenderTest, PngOfTheCaptureDecodesToTheSamePixels) {
    engine().loadBuildList();
    engine().loadSceneNow("test_track");
    frames(3);
    Image img;
    ASSERT_TRUE(captureScreen(img));
    std::vector<uint8_t> png = encodePng(img);
    ASSERT_GT(png.size(), 1000u);
    // A PNG starts with the byte 0x89 followed by the letters PNG, so the P is at index 1.
    EXPECT_EQ(png[1], 'P');
    Image back;
    ASSERT_TRUE(test::decodePng(png, back));
    EXPECT_EQ(back.width, img.width);
    EXPECT_EQ(back.height, img.height);
    // PNG is lossless, so every byte must match, alpha included.
    EXPECT_EQ(back.rgba, img.rgba);
}

TEST(ScreenCapture, NullRendererAndEmptyImagesGiveNothing) {
    NullRenderer null;
    Renderer* before = engine().renderer();
    engine().setRenderer(&null);
    Image img;
    EXPECT_FALSE(captureScreen(img));
    engine().setRenderer(before);
    EXPECT_TRUE(encodePng(Image{}).empty());
    Image bad;
    // A 4 x 4 image needs 64 bytes; with only 3 the encoder must refuse it and return nothing.
    bad.width = 4;
    bad.height = 4;
    bad.rgba.resize(3);
    EXPECT_TRUE(encodePng(bad).empty());
    std::string err;
    EXPECT_FALSE(writePng(bad, "/nonexistent-dir/x.png", &err));
    EXPECT_FALSE(err.empty());
}

}  // namespace

// The same shaders on an OpenGL ES 3.0 context, as phones and some virtual drivers offer.
TEST(GlesContext, TestTrackDrawsTheSameSceneOnOpenGlEs) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowConfig cfg;
    cfg.glesOnly = true;
    std::string why;
    std::unique_ptr<GlWindow> window = GlWindow::create(cfg, &why);
    if (!window) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << why;
    ASSERT_TRUE(window->isGles());
    // Declared after the window so that it is destroyed before it.
    std::unique_ptr<GlRenderer> renderer;
    ASSERT_NO_THROW(renderer = std::make_unique<GlRenderer>(*window)) << window->description();

    // This test does not use the engine fixture, so it resets the clock and the scene itself
    // before loading the track.
    time() = Time{};
    engine().resetToEmptyScene("test", 1);
    engine().setContentRoot(findContentRoot(""));
    engine().loadBuildList();
    engine().setRenderer(renderer.get());
    engine().loadSceneNow("test_track");
    for (int i = 0; i < 5; ++i) engine().frame(1.0f / 60.0f);
    Image img;
    ASSERT_TRUE(renderer->capture(img));
    Camera* cam = Camera::mainCamera();
    ASSERT_NE(cam, nullptr);
    Vec3 s = cam->worldToScreenPoint(find("ball")->position(), img.width, img.height);
    float ballLum = meanLuminance(img, static_cast<int>(s.x), img.height - static_cast<int>(s.y), 4);
    EXPECT_GT(ballLum, meanLuminance(img, img.width / 2, 12, 8) + 0.3f);
    // The engine holds a plain pointer to a renderer that dies with this function, so it is
    // detached first.
    engine().setRenderer(nullptr);
    engine().resetToEmptyScene("empty", -1);
}
