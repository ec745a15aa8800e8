#pragma once
#include <stdexcept>

namespace imaging {

// Raised when the platform refuses a resource the caller asked for, such as a timer.
class EOutOfResources : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace imaging
