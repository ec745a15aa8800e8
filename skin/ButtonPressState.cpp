/*
 * Applies one input at a time to four flags (pointer inside, pressed look, repeat running, left
 * button held) and returns the effects the widget must carry out. A release over the control after
 * a press calls handle again with Click and merges both results, so one call can report
 * stopRepeat, repaint and click together.
 */
#include "skin/ButtonPressState.h"

namespace skin {

ButtonPressState::Effects ButtonPressState::handle(Input input, bool enabled)
{
    Effects fx;
    // Reports stopRepeat only while a repeat is running, so the widget is not told twice to free
    // its timer.
    auto stopRepeat = [&] {
        if (repeating_) {
            repeating_ = false;
            fx.stopRepeat = true;
        }
    };
    switch (input) {
    case Input::MouseEnter:
        inside_ = true;
        fx.repaint = true;
        fx.mouseEnter = true;
        break;
    case Input::MouseLeave:
        inside_ = false;
        pressed_ = false;
        stopRepeat();
        fx.repaint = true;
        fx.mouseExit = true;
        break;
    case Input::MoveOutside:
        // Looks released, but the repeat runs on until the pointer leaves or
        // the button comes up.
        inside_ = false;
        pressed_ = false;
        fx.repaint = true;
        break;
    case Input::LeftDown:
        // A disabled control ignores the press entirely and returns no effects.
        if (!enabled)
            break;
        held_ = true;
        pressed_ = true;
        // A second LeftDown while the repeat is still running asks for no second timer.
        if (!repeating_) {
            repeating_ = true;
            fx.startRepeat = true;
        }
        fx.repaint = true;
        break;
    case Input::LeftUpInside:
    case Input::LeftUpOutside: {
        const bool wasHeld = held_;
        held_ = false;
        // A release anywhere ends the repeat; left running, a button released
        // outside would go on stepping a spin edit until the pointer moved.
        stopRepeat();
        // LeftDown then LeftUpInside on an enabled button gives stopRepeat from here, then repaint
        // and click from the Click case, which also clears pressed_.
        if (wasHeld && input == Input::LeftUpInside && enabled)
            return merge(fx, handle(Input::Click, enabled));
        if (pressed_) {
            pressed_ = false;
            fx.repaint = true;
        }
        break;
    }
    case Input::KeyDown:
        if (!enabled)
            break;
        pressed_ = true;
        fx.repaint = true;
        break;
    case Input::KeyUp:
        // A KeyUp with no matching KeyDown makes no click.
        if (!enabled || !pressed_)
            break;
        pressed_ = false;
        fx.repaint = true;
        fx.click = true;
        break;
    case Input::Click:
        if (pressed_) {
            stopRepeat();
            pressed_ = false;
            fx.repaint = true;
        }
        fx.click = true;
        break;
    }
    return fx;
}

ButtonPressState::Effects ButtonPressState::merge(Effects a, const Effects& b)
{
    a.click |= b.click;
    a.startRepeat |= b.startRepeat;
    a.stopRepeat |= b.stopRepeat;
    a.mouseEnter |= b.mouseEnter;
    a.mouseExit |= b.mouseExit;
    a.repaint |= b.repaint;
    return a;
}

} // namespace skin
