// Keyboard and gamepad reach into a scrolling page or list. Put a ScrollView on the object a
// script scrolls by drag and wheel (a tall page, a list of rows): the focus may then move onto
// its buttons while they lie above or below the screen, and the page glides so that the
// focused button is fully on screen. The script keeps the scrolling it does for the pointer
// and its own limits; the view only moves the object by position in the frame's UI update,
// before the scripts' updates, so that their limits apply to a key's scroll as to a drag's.
//
// Keys (see UiSystem): Up / Down / d-pad move the focus along the page and scroll it into
// view. On a page of text (`arrowStep` > 0), when the next button that way is further than
// `arrowStep`, the key scrolls the page by that much instead, so the player reads on rather
// than jumping past the text. Page Up / Page Down scroll by nearly a whole view. With nothing
// further that way, Up / Down scroll on toward the page's end.
//
// The view is the screen minus `viewTop` units at its top (a title bar the page slides under)
// and `viewBottom` at its bottom. A press, a pointer move or the wheel stops a key's scroll at
// once: the pointer's scrolling is left exactly as the script does it.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/ui_rect.h"

namespace zorv {

template <class T>
class Fields;

class ScrollView : public Component {
public:
    float viewTop = 0;      // canvas units at the screen's top that cover the page (its title bar)
    float portraitViewTop = -1;  // the same in the upright layout (see Canvas); < 0: viewTop
    float viewBottom = 0;   // canvas units at the screen's bottom that cover it
    float margin = 16;      // canvas units kept between a focused button and the view's edge
    // Canvas units an Up / Down scrolls when the next button that way is further off than
    // this (a page of text: 120 reads a few lines at a time). 0: the focus goes to the next
    // button wherever it is, and the list follows it (a list of rows).
    float arrowStep = 0;
    // Share of the remaining scroll covered each frame: 0.25 eases out over about 15 frames.
    static constexpr float kEase = 0.25f;
    // Pixels a frame covers at least, so that the ease ends.
    static constexpr float kMinPixels = 2.0f;

    // Pixels the page still has to move up (> 0: what lies below comes into view).
    float pending() const { return pending_; }

    static void describe(Fields<ScrollView>& f);

protected:
    void onAttach() override;
    void onDeactivate() override { pending_ = 0; }

private:
    friend class UiSystem;
    float pending_ = 0;
    bool moved_ = false;   // the last frame moved the page ...
    float movedFrom_ = 0;  // ... from this y (pixels): no progress since then means a limit
};

}  // namespace zorv
