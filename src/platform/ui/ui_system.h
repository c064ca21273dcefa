// The UI system: lays out every live canvas, turns pointer input into clicks, toggles and
// slider drags, and builds the draw list. One per launch; the canvases drive it (see
// canvas.h), so a scene without a canvas costs nothing.
//
// Pointer rules, evaluated once a frame in the UI update (early in the engine's update phase):
//   - A press goes to the topmost element under the pointer: the last drawn. Buttons,
//     toggles and sliders take it if they are active and interactable (others let it through);
//     an image with raycastTarget (visible) or a text with raycastTarget takes it for the
//     nearest button, toggle or slider above it in the hierarchy, or swallows it if there is
//     none. A pressed element shows its pressed look while the pointer stays over it.
//   - A release over the element that took the press is a click (button handlers, toggle
//     flip); a release anywhere else cancels it. Press and release in the same frame click.
//   - A slider follows the pointer from the press until the release.
//
// Keyboard and gamepad focus, evaluated before the frame's physics steps (keyFrame), so that a
// key the focus takes never reaches a step:
//   - The focus lands on live, interactable, focusable selectables whose centre is on screen
//     and not covered (a press at the centre would reach them): an open panel's dimmed
//     backdrop leaves only the panel's buttons.
//   - Arrows and the d-pad move it to the nearest candidate in that direction and stop at the
//     edge; Tab and Shift+Tab step through reading order (top to bottom, left to right; the
//     corner buttons of the top band last) and wrap. Left / Right on a focused slider move
//     its value by a tenth of its range instead.
//   - Enter, Space and the pad's A press the focused element; the release clicks it, as a
//     pointer release would. Escape is left to the screens (back, pause).
//   - The first navigation key with no focus shown puts the focus on the element under the
//     pointer, or else the first in reading order, without moving it. On screens (not runs,
//     see Canvas::focusOnRequest) an Enter / Space / A does the same, and the focus shows by
//     itself on a new screen when the last press came from the keyboard or a pad.
//   - Moving or pressing the pointer hides the focus: the pointer has taken over.
//   - A key the focus uses is claimed (Input::claimKey): scripts see neither its press nor
//     its release. With no candidate on screen nothing is claimed, so during a run Space and
//     Up stay the jump; only a run's panels take the focus.
//   - A scene load forgets the focus, so that a replayed run sees the same focus as the
//     recorded one.
//   - Inside a ScrollView (a page or list a script scrolls) the focus also reaches buttons
//     above and below the screen, and the page glides to show the focused one whole; Page Up
//     and Page Down scroll it (see scroll_view.h). A focused button that a scroll leaves off
//     screen hands the focus to one still in view, or keeps it out of sight (an Enter then
//     brings it back rather than pressing it).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_rect.h"

namespace zorv {

class Canvas;
class Component;
class GameObject;
class Selectable;
class Button;
class ScrollView;

class UiSystem {
public:
    static UiSystem& instance();

    // Lays out every live canvas now (cheap: a walk over the UI objects).
    void layout();
    // Layout and pointer handling; runs once per frame whichever canvas calls it first.
    void frameUpdate();
    // Lays out and builds the draw list from scratch (canvases in order, then overlay labels).
    const UiDrawList& buildDrawList();

    // Topmost element that would take a press at p (pixels), per the last layout; nullptr if
    // none or if something that is not interactive covers p.
    Selectable* hitTest(Vec2 p) const;
    // Screen rectangle of an object after a fresh layout (see uiScreenRect).
    bool screenRectOf(const GameObject* object, PixelRect* out);
    // Every text label the draw list would show, with its object's rectangle and the box
    // its glyphs cover (pixels, y up), from a fresh layout: what a check that no caption
    // runs off the screen measures.
    struct DrawnLabel {
        const GameObject* object;
        PixelRect rect;
        PixelRect glyphs;
    };
    std::vector<DrawnLabel> drawnLabels();
    // Centre in pixels of the first active UI object with this name whose centre lies on screen.
    bool locate(std::string_view name, Vec2* centre);

    Selectable* pressed() const { return pressed_; }
    bool pressedInside() const { return pressedInside_; }
    Selectable* hovered() const { return hovered_; }

    // ---- keyboard / gamepad focus ----
    // Before the frame's first physics step: focus keys are read and claimed.
    void keyFrame();
    // The element that has the focus, while the focus shows; else nullptr.
    Selectable* focused() const { return focusVisible_ ? focused_ : nullptr; }
    // The element an Enter / Space / A is holding down; nullptr if none.
    Selectable* keyPressed() const { return keyPressed_; }
    // Shows the focus on s (tests, and scripts that choose a panel's first button).
    void setFocus(Selectable* s);
    // Forgets the focus (a scene load does this).
    void resetFocus();

    // Called for every click a live, interactable button takes, before its handlers (the
    // game plays its button sounds from here). Empty: clicks are silent.
    std::function<void(const Button&)> onButtonClick;

    // ---- screen changes ----
    // A new scene is on: its first frames fade in from black over kFadeSeconds. Drawing
    // only: input and the scene itself run from the first frame, nothing waits for the fade.
    void beginFadeIn();
    // Scene loads fade in only where someone watches: the window turns this on.
    void setFadeOnLoad(bool on) { fadeOnLoad_ = on; }
    // The veil's opacity now (1 at the load, 0 once the fade is over).
    float fadeAlpha() const;
    static constexpr double kFadeSeconds = 0.15;

    // ---- immediate-mode overlay ----
    // rect in pixels, y up. Kept until the first label of a later frame replaces the list.
    void addOverlayLabel(const PixelRect& rect, std::string text, float fontSize, Color colour, TextAlign align);
    void clearOverlay();

    // ---- notices ----
    // A message for the player (saved data that cannot be written, say), shown in a banner
    // across the top of the screen, over everything, until a press on the banner dismisses
    // it; a press there goes to nothing else. Several notices wait their turn, oldest first.
    void showNotice(std::string text);
    const std::vector<std::string>& notices() const { return notices_; }
    // The banner's rectangle (pixels, y up) at the current screen size; false when none shows.
    bool noticeRect(PixelRect* out) const;
    // Once a frame, before the scripts' update: a press on the banner dismisses its notice.
    void noticeFrame();

    // ---- bookkeeping (components) ----
    void addCanvas(Canvas* c);
    void removeCanvas(Canvas* c);
    void forget(const Selectable* s);

private:
    double fadeFrom_ = -1;  // time().time of the last scene load; < 0: no fade yet
    bool fadeOnLoad_ = false;
    UiSystem() = default;
    struct Node {
        GameObject* obj;
        UiRect* rect;
        Selectable* own;    // live selectable on this object
        Selectable* owner;  // nearest live selectable on this object or above it
        size_t end;         // one past this node's subtree in nodes_
        ScrollView* scroll; // nearest live scroll view on this object or above it
    };
    struct OverlayLabel {
        PixelRect rect;
        std::string text;
        float fontSize;
        Color colour;
        TextAlign align;
    };
    void layoutChildren(GameObject* parent, size_t parentNode, Vec2 pMin, Vec2 pMax, Vec2 pPivot, Vec2 pScale,
                        Selectable* owner, ScrollView* scroll);
    void placeSliderParts(Selectable* s);
    bool syncToggleGraphics();
    bool takesPointer(const Node& n) const;
    std::vector<Selectable*> focusCandidates();
    bool runInterface() const;
    Selectable* focusStart(const std::vector<Selectable*>& candidates) const;
    Selectable* focusStep(const std::vector<Selectable*>& candidates, Vec2 dir) const;
    // ---- scrolling views ----
    struct FocusPlace {
        ScrollView* view = nullptr;  // the scrolling page the element is on
        bool inView = false;         // on screen and uncovered: a press there would reach it
    };
    FocusPlace placeOf(const Selectable* s) const;
    // Screen pixels per canvas unit on a page (its layout's scale).
    static float unitsToPixels(const GameObject* o);
    PixelRect viewRect(const ScrollView* v) const;
    bool viewUncovered(const ScrollView* v) const;
    // Pixels the page must move up (< 0: down) to show r whole inside its view's margins.
    float scrollNeeded(const ScrollView* v, const PixelRect& r) const;
    void scrollIntoView(Selectable* s);
    void scrollStep(ScrollView* v, float pixelsUp);
    ScrollView* viewForKeys() const;
    // Moves the pages with a key's scroll pending by one frame's share; true if one moved.
    bool scrollFrame();
    class Emitter;

    std::vector<Canvas*> canvases_;
    std::vector<Node> nodes_;  // draw order of the last layout: topmost last
    std::vector<std::pair<const GameObject*, Selectable*>> explicitTargets_;
    uint64_t pass_ = 0;
    int screenW_ = 0, screenH_ = 0;
    int64_t lastUpdateFrame_ = -1;
    Selectable* pressed_ = nullptr;
    Selectable* hovered_ = nullptr;
    bool pressedInside_ = false;
    Selectable* focused_ = nullptr;
    bool focusVisible_ = false;
    bool autoFocus_ = false;  // a screen shows its focus by itself (the last press was a key)
    Selectable* keyPressed_ = nullptr;
    int keyPressedKey_ = 0;   // the Key holding keyPressed_ down
    Selectable* keyClick_ = nullptr;  // clicked by a key release, run in this frame's update
    std::vector<std::pair<ScrollView*, size_t>> scrollNodes_;  // live scroll views and their nodes
    std::vector<std::pair<const Selectable*, FocusPlace>> places_;  // of the last focus candidates
    bool layoutPortrait_ = false;  // the canvas being laid out is upright
    bool rehome_ = false;  // a key scrolled the page: a focus it leaves off screen moves to one in view
    Vec2 lastPointer_{-1, -1};
    UiDrawList drawList_;
    std::vector<OverlayLabel> overlay_;
    int64_t overlayFrame_ = -2;
    std::vector<std::string> notices_;
    bool noticeTookPress_ = false;  // this frame's press dismissed a notice
};

// Screen rectangle (pixels, y up) of a UI object, from a fresh layout. False if the object is
// not on a live canvas or is hidden.
bool uiScreenRect(const GameObject* object, PixelRect* out);

// Every UI component calls this from its .cpp. It does nothing; referencing it keeps this
// file, with the headless click locator installed from its static initialiser, in any
// program that uses a UI component.
void uiModuleLinked();

}  // namespace zorv
