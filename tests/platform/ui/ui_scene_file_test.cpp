// UI screens written as scene files: every component's fields, the screen-size marker,
// template copies, and errors that name what is wrong.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/ui/ui_textures.h"
#include "ui_fixture.h"

// A private copy of the PNG writer, to make test pictures.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace zorv::test {
namespace {

// These tests write scene files into a temporary content folder, load them through the engine and
// check what the UI makes of them. The menu below serves the field, template and click tests: they
// load it, run a frame so that it is laid out, find objects by name and tap at points worked out
// from the menu's numbers. The other tests write small scenes of their own to check error messages
// and picture textures. Results are read from component fields, from click counters and from the
// draw list. Screen positions have y pointing up.
const char* kMenu = R"({
  "objects": [
    { "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [1280, 720] } ],
      "children": [
        { "name": "res", "components": [ { "type": "UiRect", "anchor": [1, 1], "size": [0, 0] } ] },
        { "name": "panel",
          "components": [
            { "type": "UiRect", "fillParent": true, "size": [-100, -100] },
            { "type": "Image", "color": "#101828e0", "sprite": "rounded", "cornerRadius": 24 }
          ],
          "children": [
            { "name": "play",
              "components": [
                { "type": "UiRect", "anchor": [0.5, 0.5], "offset": [0, 40], "size": [320, 90] },
                { "type": "Image", "color": [0.1, 0.9, 1.0], "sprite": "rounded" },
                { "type": "Button", "pressedColor": [0.6, 0.6, 0.6], "interactable": true }
              ],
              "children": [
                { "name": "caption",
                  "components": [
                    { "type": "UiRect", "fillParent": true },
                    { "type": "Text", "text": "play", "fontSize": 44, "bold": true, "alignment": "center",
                      "color": "#ffffff" }
                  ] }
              ] },
            { "name": "musicV",
              "components": [
                { "type": "UiRect", "offset": [0, -80], "size": [400, 24] },
                { "type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.75, "direction": "leftToRight" }
              ] },
            { "name": "vsync",
              "components": [
                { "type": "UiRect", "offset": [0, -150], "size": [300, 40] },
                { "type": "Toggle", "isOn": true, "graphic": "vsyncMark" }
              ],
              "children": [
                { "name": "vsyncMark", "components": [ { "type": "UiRect", "anchor": [0, 0.5], "size": [30, 30] },
                                                        { "type": "Image", "sprite": "circle" } ] }
              ] }
          ] }
      ] }
  ]
})";

class UiSceneFileTest : public UiTest {
protected:
    // The files are written before content.use(), and no scene is loaded here, so a test can still
    // add files or replace build.json before it loads anything.
    void SetUp() override {
        UiTest::SetUp();
        content.write("build.json", R"({"scenes": ["menu"]})");
        content.write("scenes/menu.json", kMenu);
        content.use();
    }
    // The fixture's members are destroyed after TearDown returns, so the engine is given an empty
    // content root while the temporary content still exists.
    void TearDown() override {
        UiTest::TearDown();
        engine().setContentRoot({});
    }
    TempContent content;
};

TEST_F(UiSceneFileTest, AMenuScreenLoadsWithItsFieldsAndLaysOut) {
    engine().loadSceneNow("menu");
    frame();
    GameObject* res = find("res");
    ASSERT_NE(res, nullptr);
    // An empty rectangle anchored at [1, 1] sits on the canvas's top right corner, so its position
    // reads as the screen size, 1280 by 720.
    EXPECT_EQ(res->position(), Vec3(1280, 720, 0));

    GameObject* panel = find("panel");
    auto* img = panel->getComponent<UiImage>();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->sprite, UiSprite::Rounded);
    // The last two hex digits of "#101828e0" are the alpha: e0 is 224, so about 0.878.
    EXPECT_NEAR(img->color.a, 0xe0 / 255.0f, 1e-6f);
    PixelRect pr;
    ASSERT_TRUE(uiScreenRect(panel, &pr));
    // With fillParent the size is added to the parent's: 1280 - 100 = 1180 wide and 720 - 100 =
    // 620 high, centred, which leaves 50 on each side.
    EXPECT_EQ(pr, (PixelRect{50, 50, 1230, 670}));

    auto* play = find("play")->getComponent<Button>();
    ASSERT_NE(play, nullptr);
    // The file gives three numbers for this colour, and alpha is then expected to be 1.
    EXPECT_EQ(play->pressedColor, Color(0.6f, 0.6f, 0.6f, 1));
    auto* caption = find("caption")->getComponent<Text>();
    EXPECT_EQ(caption->text, "play");
    EXPECT_EQ(caption->fontSize, 44);
    EXPECT_TRUE(caption->bold);
    EXPECT_EQ(caption->alignment, TextAlign::Center);

    auto* slider = find("musicV")->getComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    auto* toggle = find("vsync")->getComponent<Toggle>();
    EXPECT_TRUE(toggle->isOn());
    // The file names the graphic by a string, and the field must end up pointing at the object of
    // that name, here the toggle's own child.
    EXPECT_EQ(toggle->graphic, find("vsyncMark"));

    // Bound in code, clicked through the scene's own canvas.
    int clicks = 0;
    play->addListener([&] { ++clicks; });
    // The button's centre is the screen's centre plus its offset: (640, 360 + 40). It covers x 480
    // to 800 and y 355 to 445.
    tap({640, 400});
    EXPECT_EQ(clicks, 1);

    // The screen draws: rounded panel (nine slices), button, caption glyphs, slider, toggle.
    const UiDrawList& dl = uiDrawList();
    size_t discQuads = 0, glyphs = 0;
    for (const UiQuad& q : dl.quads) {
        discQuads += q.texture == kUiDiscTexture;
        glyphs += q.texture == kUiFontTexture;
    }
    // The panel and the button are both rounded, and nine slices each make 18. This is a lower
    // bound because other parts, such as the circle mark, may use the disc texture too.
    EXPECT_GE(discQuads, 18u);
    // The caption "play" is the one text in the menu, so its four letters account for every font
    // quad.
    EXPECT_EQ(glyphs, 4u);
}

TEST_F(UiSceneFileTest, TemplateCopiesOfAButtonStartWithoutHandlers) {
    engine().loadSceneNow("menu");
    frame();
    GameObject* play = find("play");
    int original = 0;
    // The handler is added before the copy is made, so a copy that carried handlers over would
    // raise this counter when tapped.
    play->getComponent<Button>()->addListener([&] { ++original; });
    GameObject* copy = instantiate(play, find("panel"));
    auto* cb = copy->getComponent<Button>();
    EXPECT_TRUE(cb->onClick.empty());
    // Children are copied along with their fields, so the caption is looked up under the copy and
    // not by a search of the scene, which holds two captions by now.
    EXPECT_EQ(copy->findChild("caption")->getComponent<Text>()->text, "play");
    // The copy starts with the original's layout, so it is moved to y 150. Being 90 high it then
    // spans 105 to 195, well below the original at 355 to 445, and a tap reaches just one of them.
    copy->setPosition({640, 150, 0});
    frame();
    int copies = 0;
    cb->addListener([&] { ++copies; });
    tap({640, 150});
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(original, 0);
}

TEST_F(UiSceneFileTest, AClickThatLoadsASceneLeavesNothingBehind) {
    // SetUp listed "menu" alone, so the build list is rewritten with both scenes and put into use
    // again before the first load.
    content.write("build.json", R"({"scenes": ["menu", "menu2"]})");
    content.write("scenes/menu2.json", kMenu);
    content.use();
    engine().loadSceneNow("menu");
    frame();
    int clicks = 0;
    find("play")->getComponent<Button>()->addListener([&] {
        ++clicks;
        // The load is asked for from inside the handler of a button that belongs to the scene
        // being replaced. By the time tap() returns, the handler must have run once and the new
        // scene must be current.
        loadScene("menu2");
    });
    tap({640, 400});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sceneName(), "menu2");

    // A press begun on the old screen is forgotten: releasing over the new button is no click.
    int fresh = 0;
    // Both the old and the new button raise the same counter, so a stray click is caught whichever
    // of them receives it.
    find("play")->getComponent<Button>()->addListener([&] { ++fresh; });
    frame();
    press({640, 400});
    // The scene is replaced between press and release. The new one is built from the same text, so
    // a button lies under the same point when the release comes.
    engine().loadSceneNow("menu2");
    find("play")->getComponent<Button>()->addListener([&] { ++fresh; });
    frame();
    release({640, 400});
    EXPECT_EQ(fresh, 0);
    tap({640, 400});
    // A full tap afterwards counts once, which shows that the dropped press does not block the
    // next click and that the old button's handler is gone.
    EXPECT_EQ(fresh, 1);
}

TEST_F(UiSceneFileTest, UnknownNamesInFieldsAreErrors) {
    struct Case {
        const char* component;
        const char* mention;
    };
    // Four cases give a field a value outside its set of names, and the message must quote that
    // value. The last uses a field the file format does not accept, and the message must list the
    // known fields instead.
    const Case cases[] = {
        {R"({ "type": "Text", "alignment": "sideways" })", "sideways"},
        {R"({ "type": "Image", "sprite": "star" })", "star"},
        {R"({ "type": "Slider", "direction": "diagonal" })", "diagonal"},
        {R"({ "type": "Canvas", "scaleMode": "stretchy" })", "stretchy"},
        {R"({ "type": "Button", "onClick": [] })", "known fields"},
    };
    for (const Case& c : cases) {
        // The first piece is wrapped in std::string because + cannot join two character pointers.
        // The closing piece ends the component list, the object, the object list and the file.
        content.write("scenes/bad.json", std::string(R"({"objects": [ { "name": "x", "components": [ )") + c.component +
                                             " ] } ] }");
        try {
            engine().loadSceneNow("bad");
            // Reached when the load did not throw. It records the failure and lets the loop go on
            // to the remaining cases.
            ADD_FAILURE() << c.component << " loaded";
        } catch (const std::runtime_error& e) {
            // The type of the exception alone would prove little, since other load errors could
            // share it, so the text is searched for the offending word.
            EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << e.what();
        }
    }
}

TEST_F(UiSceneFileTest, MissingTextureFileDrawsPlainAndSaysSo) {
    content.write("scenes/pic.json", R"({"objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ],
        "children": [ { "name": "pic", "components": [ { "type": "UiRect" }, { "type": "Image", "texture": "nothing_here" } ] } ] } ] })");
    engine().loadSceneNow("pic");
    frame();
    const UiDrawList& dl = uiDrawList();
    // An ASSERT, because the next check reads the first quad and would run past the end of an
    // empty list.
    ASSERT_EQ(dl.quads.size(), 1u);
    EXPECT_EQ(dl.quads[0].texture, kUiWhiteTexture);
    bool logged = false;
    // Searching for the file name leaves the rest of the message free to change.
    for (const auto& l : debugLog().lines()) logged |= l.find("nothing_here") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(UiSceneFileTest, PicturesLoadFromTheTexturesFolderAndKeepTheirShapeWhenAsked) {
    // stbi_write_png does not create folders, so this one must exist first.
    std::filesystem::create_directories(content.root() / "textures");
    const unsigned char red[4 * 2 * 4] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255,
                                          255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    // The arguments after the path are width 4, height 2, 4 channels, the pixels and the row
    // stride: 4 pixels of 4 bytes make 16. The result is zero on failure.
    ASSERT_TRUE(stbi_write_png((content.root() / "textures" / "flag.png").c_str(), 4, 2, 4, red, 16));
    content.write("scenes/pic.json", R"({"objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ],
        "children": [ { "name": "pic", "components": [ { "type": "UiRect", "size": [200, 200] },
                                                       { "type": "Image", "texture": "flag", "preserveAspect": true } ] } ] } ] })");
    engine().loadSceneNow("pic");
    frame();
    const UiDrawList& dl = uiDrawList();
    ASSERT_EQ(dl.quads.size(), 1u);
    const UiQuad& q = dl.quads[0];
    const UiTexture* t = uiTexture(q.texture);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 4);
    EXPECT_EQ(t->height, 2);
    EXPECT_EQ(t->rgba[0], 255);
    EXPECT_EQ(t->rgba[1], 0);
    EXPECT_FLOAT_EQ(q.x1 - q.x0, 200);
    // Keeping 2:1 inside 200 by 200 makes the width the limit: 200 wide, so 200 / 2 = 100 high.
    EXPECT_FLOAT_EQ(q.y1 - q.y0, 100) << "a 2:1 picture fitted into a square";
    // Screen y grows upwards while picture rows run downwards, so the lower edge y0 takes v = 1.
    // Swapping v0 and v1 would show pictures upside down.
    EXPECT_FLOAT_EQ(q.v0, 1) << "the quad's bottom edge shows the picture's last row";
}

}  // namespace
}  // namespace zorv::test
