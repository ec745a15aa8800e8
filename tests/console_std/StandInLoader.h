#pragma once
// The production loader's stand-in window for tests that cannot take the X
// headers' macros: a top-level window of class "TApplication" titled
// "TRNX MFP Loader" on the display of DISPLAY, for as long as the object lives.

#include <memory>
#include <optional>
#include <string>

namespace testsupport {

class StandInLoader {
public:
    StandInLoader();
    ~StandInLoader();
    bool open() const;
    // The window's WM_NAME now.
    std::optional<std::string> title() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace testsupport
