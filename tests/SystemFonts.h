#pragma once
// Comparing the programs' font configuration with the system's means something
// only where the system draws the windows' text with the same fonts: a station
// with more fonts installed than the programs' packages (a CJK family, say) may
// prefer those, which the programs deliberately do not see.

#include <string>
#include <vector>

struct _FcConfig;

namespace testsupport {

// Adds the fonts the programs register (the window definitions' Tahoma) to a
// configuration, as the programs have them in theirs.
void addDefinitionFonts(_FcConfig* config);

// The fonts the system's configuration would draw the windows' text with (their
// families and generic fallbacks, in English and Chinese) that the programs'
// configuration does not carry; empty when the two can be compared.
std::vector<std::string> systemFontsBeyondOwn();

} // namespace testsupport
