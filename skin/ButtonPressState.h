#pragma once
// The hot / pressed / repeat rules of a skinned push button, apart from any
// widget so that every path through them can be walked headless.
//
// Mouse capture decides what a button sees: while the left button is held the
// window system reports moves outside the control but no leave, so the widget
// turns those moves into Leave/Enter itself; whatever it sees, a release ends
// the held state and the repeat.

namespace skin {

class ButtonPressState {
public:
    enum class Input {
        MouseEnter,    // pointer entered the control
        MouseLeave,    // pointer left the control
        MoveOutside,   // a move reported beyond the control's edges
        LeftDown,      // left button pressed over the control
        LeftUpInside,  // left button released over the control
        LeftUpOutside, // left button released elsewhere
        KeyDown,       // Space or Enter pressed while focused
        KeyUp,         // Space or Enter released while focused
        Click,         // a click from any path (release, key, accelerator, code)
    };

    // What the widget has to do after one input.
    struct Effects {
        bool click = false;       // run the click (modal result, OnClick)
        bool startRepeat = false; // create and start the repeat timer
        bool stopRepeat = false;  // free the repeat timer
        bool mouseEnter = false;  // fire OnMouseEnter
        bool mouseExit = false;   // fire OnMouseExit
        bool repaint = false;
        bool operator==(const Effects&) const = default;
    };

    // enabled: the control takes input; input reaching a disabled control only
    // updates the pointer tracking.
    Effects handle(Input input, bool enabled);

    bool hot() const { return inside_; }
    bool pressed() const { return pressed_; }
    bool repeating() const { return repeating_; }
    // The left button went down on this control and has not come up yet.
    bool mouseHeld() const { return held_; }

private:
    static Effects merge(Effects a, const Effects& b);

    bool inside_ = false;
    bool pressed_ = false;
    bool repeating_ = false;
    bool held_ = false;
};

} // namespace skin
