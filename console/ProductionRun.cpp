/*
 * Drives one Go cycle through the window interface. The run flag turns away a nested call, and
 * detection stays off for the whole cycle. Each bind is started on the soft bind and awaited on
 * its timer before the next step.
 */
#include "console/ProductionRun.h"

#include "console/RunTexts.h"
#include "platform/Clock.h"


namespace console {

ProductionRun::ProductionRun(SoftBind& softBind, SetTxRun& setTx, ProductionWindow& window)
    : softBind_(softBind), setTx_(setTx), window_(window)
{
}

void ProductionRun::bindAndWait(ResultLabel label)
{
    window_.showResult(label, label == ResultLabel::Mouse ? textkey::PressMouseBindKeys
                                                          : textkey::PressKeyboardBindKeys,
                       labelcolour::Pass);
    // The tick count is reset before each start, so the keyboard bind counts from zero rather than
    // from where the mouse bind ended.
    softBind_.SoftBindTick = 0;
    softBind_.start(label);
    waitForBindEnd(softBind_.timer());
}

void ProductionRun::run()
{
    if (running_)
        return;
    running_ = true;

    softBind_.SoftBindTick = 0;
    window_.setDetectionEnabled(false);
    window_.clearRunFields();
    // Lets the cleared fields show before timing starts.
    platform::processMessages();
    const std::uint32_t start = platform::tickCount();

    // A receiver lost in the mouse bind is not asked for the keyboard's.
    if (window_.bindOnlyMode()) {
        bindAndWait(ResultLabel::Mouse);
        if (window_.keyboardBindChecked() && !softBind_.lostDevice())
            bindAndWait(ResultLabel::Keyboard);
    } else if (const auto failure = setTx_.run()) {
        // A product that was not configured must never be bound and pass.
        window_.showFailure(ResultLabel::Mouse, *failure);
    } else {
        bindAndWait(ResultLabel::Mouse);
        if (window_.keyboardBindChecked() && window_.keyboardMouseProduct() && !softBind_.lostDevice())
            bindAndWait(ResultLabel::Keyboard);
    }

    // The unsigned subtraction still gives the right span if the tick count wrapped during the
    // run.
    window_.showElapsed(elapsedText(platform::tickCount() - start));
    platform::processMessages();
    window_.setDetectionEnabled(true);
    platform::processMessages();
    running_ = false;
}

} // namespace console
