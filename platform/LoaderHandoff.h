#pragma once
// The production loader's hand-off: the loader starts the program and reads the
// verdict from the title of its own window. Its window is the top-level window
// of class "TApplication" titled "TRNX MFP Loader".

#include <string>

namespace platform {

inline constexpr const char* LoaderWindowClass = "TApplication";
inline constexpr const char* LoaderWindowTitle = "TRNX MFP Loader";

// Sets both title properties (WM_NAME, _NET_WM_NAME) of the loader's window on
// the X display of $DISPLAY to title. False, with nothing set, when there is no
// display or no such window.
bool setLoaderTitle(const std::string& title);

} // namespace platform
