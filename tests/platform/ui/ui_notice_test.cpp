// The notice banner: what the player is told about saved data, shown over everything until
// a press on it dismisses it.
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace zorv::test {
namespace {

class UiNoticeTest : public UiTest {
protected:
    void TearDown() override {
        while (!UiSystem::instance().notices().empty()) {
            PixelRect r;
            ASSERT_TRUE(UiSystem::instance().noticeRect(&r));
            tap(r.centre());
        }
        UiTest::TearDown();
    }
};

TEST_F(UiNoticeTest, BannerShowsUntilAPressOnItDismissesItAndTheButtonBelowGetsNothing) {
    setScreen(1280, 720);
    int clicks = 0;
    // A button along the top, under where the banner goes.
    button("under", {0, 330}, {1200, 60}, &clicks);
    frame();
    const size_t quadsBefore = uiDrawList().quads.size();

    UiSystem& ui = UiSystem::instance();
    ui.showNotice("Progress is not being saved: the disk is full.");
    ui.showNotice("Progress is being saved again.");
    PixelRect banner;
    ASSERT_TRUE(ui.noticeRect(&banner));
    EXPECT_GT(banner.y0, 720 * 0.5f) << "along the top";
    EXPECT_NEAR(banner.y1, 720, 40);
    EXPECT_GT(banner.width(), 1000);
    frame();
    const auto& quads = uiDrawList().quads;
    ASSERT_GT(quads.size(), quadsBefore + 10) << "a background and its text";
    size_t inside = 0;
    for (const UiQuad& q : quads) inside += banner.contains({(q.x0 + q.x1) / 2, (q.y0 + q.y1) / 2});
    EXPECT_GT(inside, 10u);

    // A press elsewhere leaves it.
    tap({640, 100});
    EXPECT_EQ(ui.notices().size(), 2u);
    // A press on it dismisses the first and reaches nothing below; the next one shows.
    tap(banner.centre());
    EXPECT_EQ(clicks, 0);
    ASSERT_EQ(ui.notices().size(), 1u);
    EXPECT_EQ(ui.notices().front(), "Progress is being saved again.");
    ASSERT_TRUE(ui.noticeRect(&banner));
    tap(banner.centre());
    EXPECT_TRUE(ui.notices().empty());
    frame();
    EXPECT_EQ(uiDrawList().quads.size(), quadsBefore);
    // With no banner the button takes presses again.
    PixelRect b = rectOf(scene().find("under"));
    tap(b.centre());
    EXPECT_EQ(clicks, 1);
}

// What the store has to say reaches the banner at the end of the frame.
TEST_F(UiNoticeTest, TheStoresNoticesReachTheBanner) {
    setScreen(1280, 720);
    prefs().takeNotices();
    prefs().open("/dev/null/zorv", nullptr);  // a folder that cannot be made
    frame();
    ASSERT_EQ(UiSystem::instance().notices().size(), 1u);
    EXPECT_NE(UiSystem::instance().notices().front().find("will not be saved"), std::string::npos);
}

}  // namespace
}  // namespace zorv::test
