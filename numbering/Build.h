#pragma once
// Which of the two programs is running; the generators' constructor defaults differ by it.

namespace numbering {

enum class Build {
    Bind,     // PairlineBind, the customer bind build
    Standard, // PairlineStd, the standard build with serial-number and RFID production
};

} // namespace numbering
