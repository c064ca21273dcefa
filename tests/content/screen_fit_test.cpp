// Every screen fits the window, wide or upright: at 1280 x 720, 720 x 1280 (a phone held
// upright) and 1920 x 1080 each menu screen and each run panel is laid out headless and
// measured. No caption's glyphs may run past an edge of the screen and every button must lie
// inside it. Elements wholly off screen (the level pages not shown, rows scrolled away) are
// not on screen and are not measured.
//
// Screens with an upright layout of their own (a canvas with a portrait reference resolution)
// are also measured for the finger at 720 x 1280, a phone of 360 x 640 CSS pixels at a pixel
// ratio of 2: every button and toggle at least 44 CSS pixels (88 pixels) each way and no two
// of them overlapping.
//
// The final level's epilogue texts ride beside the ball in the world: its stored run plays on
// through the epilogue and every grown text is projected through the run camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/replay.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {

struct ScreenSize {
    int w, h;
};

// The screens, for each the panels it opens later (shown one at a time over the screen) and
// the page that scrolls up and down, if any: what lies on it may run past the top or the
// bottom edge, never past the sides.
struct Screen {
    const char* scene;
    std::vector<const char*> panels;
    const char* scrolls = nullptr;
};
const Screen kScreens[] = {
    {"main_menu", {}},
    {"mode_select", {}},
    {"level_select", {}},
    {"endless_select", {}},
    {"multi", {}},
    {"settings", {"ResetPanel"}},
    {"shop", {}},
    {"skins", {}},
    {"trails", {}, "list"},
    {"about", {"share"}, "xx"},
    {"credits", {}},
    {"stats", {}},
    {"get coin", {}},
    {"achievements", {}},
    {"leaderboards", {}},
    {"ending", {}},
    // A level's and an endless run's panels.
    {"level1", {"Panel_pause", "Panel_victory", "Panel_ad", "panel_death"}},
    {"standard", {"Panel_mode", "Panel_pause", "Panel_gameover"}},
};

bool offScreen(const PixelRect& r, float W, float H) { return r.x1 <= 0 || r.x0 >= W || r.y1 <= 0 || r.y0 >= H; }

std::string describe(const PixelRect& r) {
    std::ostringstream s;
    s << "x " << r.x0 << ".." << r.x1 << ", y " << r.y0 << ".." << r.y1;
    return s.str();
}

// Every object of the running scene, depth first.
void allObjects(GameObject* o, std::vector<GameObject*>& out) {
    out.push_back(o);
    for (GameObject* c : o->children()) allObjects(c, out);
}

class ScreenFit : public test::EngineTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        input().setScreenSize(GetParam().w, GetParam().h);
    }
    void TearDown() override {
        input().setScreenSize(1280, 720);
        EngineTest::TearDown();
    }

    // What runs off the screen now, one line per element.
    std::vector<std::string> overflow(const std::string& where, const char* scrolls) {
        const float W = static_cast<float>(GetParam().w), H = static_cast<float>(GetParam().h);
        constexpr float kSlack = 0.5f;  // pixel snapping
        const GameObject* page = scrolls ? find(scrolls) : nullptr;
        auto onPage = [page](const GameObject* o) {
            for (; o; o = o->parent())
                if (o == page) return true;
            return false;
        };
        std::vector<std::string> out;
        for (const UiSystem::DrawnLabel& l : UiSystem::instance().drawnLabels()) {
            if (offScreen(l.rect, W, H)) continue;
            const PixelRect& g = l.glyphs;
            const bool vertical = !(page && onPage(l.object)) && (g.y0 < -kSlack || g.y1 > H + kSlack);
            if (g.x0 < -kSlack || g.x1 > W + kSlack || vertical)
                out.push_back(where + ": label \"" + l.object->name() + "\" (" + l.object->getComponent<Text>()->text +
                              ") covers " + describe(g));
        }
        std::vector<GameObject*> objs;
        for (GameObject* r : engine().activeScene().roots()) allObjects(r, objs);
        for (GameObject* o : objs) {
            Button* b = o->findComponent<Button>();
            PixelRect r;
            if (!b || !b->isActiveAndEnabled() || !uiScreenRect(o, &r) || offScreen(r, W, H)) continue;
            const bool vertical = !(page && onPage(o)) && (r.y0 < -kSlack || r.y1 > H + kSlack);
            if (r.x0 < -kSlack || r.x1 > W + kSlack || vertical)
                out.push_back(where + ": button \"" + o->name() + "\" covers " + describe(r));
        }
        return out;
    }
};

TEST_P(ScreenFit, EveryScreenAndPanelKeepsItsCaptionsAndButtonsOnScreen) {
    std::vector<std::string> problems;
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.scene);
        prefs().deleteAll();
        engine().loadSceneNow(s.scene);
        frames(3);
        for (const std::string& p : overflow(s.scene, s.scrolls)) problems.push_back(p);
        for (const char* name : s.panels) {
            GameObject* panel = find(name);
            ASSERT_NE(panel, nullptr) << name;
            const bool was = panel->activeSelf();
            // Alone over the screen: the other panels of the scene hide meanwhile.
            std::vector<GameObject*> hidden;
            for (const char* other : s.panels)
                if (GameObject* o = find(other); o && o != panel && o->activeSelf()) {
                    o->setActive(false);
                    hidden.push_back(o);
                }
            panel->setActive(true);
            frames(1);
            for (const std::string& p : overflow(std::string(s.scene) + " " + name, s.scrolls)) problems.push_back(p);
            panel->setActive(was);
            for (GameObject* o : hidden) o->setActive(true);
        }
    }
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

// Upright screens are laid out for the finger: buttons and toggles of at least 44 CSS pixels
// (88 pixels at a pixel ratio of 2), none over another, on the screen and on each panel.
TEST_P(ScreenFit, UprightScreensGiveEveryButtonAFingersRoomOfItsOwn) {
    if (GetParam().h <= GetParam().w) GTEST_SKIP() << "measured upright only";
    const float W = static_cast<float>(GetParam().w), H = static_cast<float>(GetParam().h);
    constexpr float kFinger = 88;  // pixels: 44 CSS pixels at 2 pixels each
    std::vector<std::string> problems;
    int upright = 0;
    for (const Screen& s : kScreens) {
        prefs().deleteAll();
        engine().loadSceneNow(s.scene);
        frames(3);
        const Canvas* canvas = nullptr;
        for (GameObject* r : engine().activeScene().roots())
            if (const Canvas* c = r->findComponent<Canvas>(); c && !canvas) canvas = c;
        if (!canvas || !canvas->portraitFor(GetParam().w, GetParam().h)) continue;
        ++upright;
        // Measures what is shown under `within` (the whole scene when null).
        auto measure = [&](const std::string& where, const GameObject* within) {
            struct Target {
                const GameObject* o;
                PixelRect r;
            };
            std::vector<Target> targets;
            std::vector<GameObject*> objs;
            for (GameObject* r : engine().activeScene().roots()) allObjects(r, objs);
            for (GameObject* o : objs) {
                const Selectable* sel = o->findComponent<Button>();
                if (!sel) sel = o->findComponent<Toggle>();
                PixelRect r;
                if (!sel || !sel->isActiveAndEnabled() || !uiScreenRect(o, &r) || offScreen(r, W, H)) continue;
                bool inside = !within;
                for (const GameObject* p = o; p && !inside; p = p->parent()) inside = p == within;
                if (!inside) continue;
                if (r.width() < kFinger - 0.5f || r.height() < kFinger - 0.5f)
                    problems.push_back(where + ": \"" + o->name() + "\" is " + describe(r) + ", under a finger's size");
                targets.push_back({o, r});
            }
            for (size_t i = 0; i < targets.size(); ++i)
                for (size_t j = i + 1; j < targets.size(); ++j) {
                    const PixelRect &a = targets[i].r, &b = targets[j].r;
                    const float ox = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
                    const float oy = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
                    if (ox > 0.5f && oy > 0.5f)
                        problems.push_back(where + ": \"" + targets[i].o->name() + "\" and \"" + targets[j].o->name() +
                                           "\" overlap");
                }
        };
        measure(s.scene, nullptr);
        for (const char* name : s.panels) {
            GameObject* panel = find(name);
            ASSERT_NE(panel, nullptr) << name;
            const bool was = panel->activeSelf();
            panel->setActive(true);
            frames(1);
            measure(std::string(s.scene) + " " + name, panel);
            panel->setActive(was);
        }
    }
    EXPECT_GE(upright, 8) << "the menus, selections, settings, shop and about have upright layouts";
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

// The screen box (pixels) of a world text as the camera sees it; false if it is behind.
bool projectText(const TextMesh& t, const Camera& cam, int W, int H, PixelRect* out) {
    TextStyle st;
    st.fontSize = t.emSize();
    st.face = t.bold ? FontFace::Bold : FontFace::Regular;
    st.align = t.anchor;
    st.lineSpacing = t.lineSpacing;
    st.pixelsPerUnit = 100;
    const TextBlock block = layoutText(t.text, st, 0, 0, 0, 0);
    const GameObject* o = t.gameObject();
    const Vec3 s = o->lossyScale();
    PixelRect box{1e30f, 1e30f, -1e30f, -1e30f};
    for (const GlyphQuad& q : block.quads)
        for (Vec2 c : {Vec2{q.x0, q.y0}, Vec2{q.x1, q.y0}, Vec2{q.x0, q.y1}, Vec2{q.x1, q.y1}}) {
            const Vec3 world = o->position() + o->rotation().rotate({c.x * s.x, c.y * s.y, 0});
            const Vec3 p = cam.worldToScreenPoint(world, W, H);
            if (p.z <= 0) return false;
            box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
        }
    if (block.quads.empty()) return false;
    *out = box;
    return true;
}

TEST_P(ScreenFit, TheFinalLevelsEpilogueStaysOnScreen) {
    const std::filesystem::path file = std::filesystem::path(ZORV_SOURCE_DIR) / "content" / "replays" / "tmp22.txt";
    ScriptedInput in;
    in.parseFile(file.string());
    const ReplayHeader h = readReplayHeader(in, "tmp22.txt");
    gameRandom().setSeed(h.seed.value_or(1));
    engine().loadSceneNow(60);
    const int W = GetParam().w, H = GetParam().h;
    // The epilogue's texts: the world texts that follow the ball.
    std::vector<const TextMesh*> texts;
    {
        std::vector<GameObject*> objs;
        for (GameObject* r : engine().activeScene().roots()) allObjects(r, objs);
        for (GameObject* o : objs)
            if (const TextMesh* t = o->findComponent<TextMesh>(); t && o->name().size() > 1 && o->name()[0] == 'T')
                texts.push_back(t);
    }
    ASSERT_GE(texts.size(), 9u);
    std::vector<std::string> problems;
    std::vector<const TextMesh*> seen, reported;
    const int64_t frames = h.frames.value_or(0) + 3000;  // past the victory, through the epilogue
    for (int64_t f = 0; f < frames && engine().activeScene().name() == "tmp22"; ++f) {
        in.apply(f, input());
        engine().frame(h.frameDt.value_or(1.0f / 60.0f));
        if (f % 5 != 0) continue;
        const Camera* cam = Camera::mainCamera();
        if (!cam) continue;
        for (const TextMesh* t : texts) {
            // Only a text grown to most of its size is read; one growing or shrinking is a pop.
            if (t->gameObject()->localScale().x < 0.9f || !t->gameObject()->activeInHierarchy()) continue;
            if (std::find(seen.begin(), seen.end(), t) == seen.end()) seen.push_back(t);
            PixelRect r;
            if (!projectText(*t, *cam, W, H, &r)) continue;
            if (std::find(reported.begin(), reported.end(), t) != reported.end()) continue;
            if (r.x0 < 0 || r.x1 > static_cast<float>(W) || r.y0 < 0 || r.y1 > static_cast<float>(H)) {
                problems.push_back("\"" + t->text + "\" at frame " + std::to_string(f) + " covers " + describe(r));
                reported.push_back(t);
            }
        }
    }
    EXPECT_GE(seen.size(), 9u) << "the run went through the epilogue";
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenFit,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{720, 1280}, ScreenSize{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
