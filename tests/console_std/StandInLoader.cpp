#include "StandInLoader.h"

#include "StandInLoaderWindow.h"

namespace testsupport {

struct StandInLoader::Impl {
    Display* display = XOpenDisplay(nullptr);
    std::optional<StandInWindow> window;
    ~Impl()
    {
        // The window's destructor still uses the display, so it has to go before XCloseDisplay.
        window.reset();
        if (display)
            XCloseDisplay(display);
    }
};

StandInLoader::StandInLoader() : impl_(std::make_unique<Impl>())
{
    if (impl_->display)
        impl_->window.emplace(impl_->display, "TApplication", "TRNX MFP Loader");
}

StandInLoader::~StandInLoader() = default;

bool StandInLoader::open() const { return impl_->window.has_value(); }

std::optional<std::string> StandInLoader::title() const
{
    return impl_->window ? impl_->window->property("WM_NAME") : std::nullopt;
}

} // namespace testsupport
