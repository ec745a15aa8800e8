#pragma once
#include <stdexcept>

// A silent abort: ends the current operation without anything being shown.
class EAbort : public std::runtime_error {
public:
    EAbort() : std::runtime_error("Operation aborted") {}
    using std::runtime_error::runtime_error;
};
