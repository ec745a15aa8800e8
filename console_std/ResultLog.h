#pragma once
// The result log of the standard build: one comma-separated line per passing run
// in Log/<date>.txt under the current directory, written only while logging is
// switched on.

#include <QDateTime>

#include <filesystem>
#include <string>

namespace console_std {

// "YYYY-MM-DD hh:nn:ss,<dongle address>,<receiver SN>,<transmitter SN>", every
// "-" removed from the three texts.
std::string resultLogLine(const QDateTime& when, const std::string& dongleAddress, const std::string& rxSerial,
                          const std::string& txSerial);

// <directory>/Log/YYYY-MM-DD.txt for the day of when.
std::filesystem::path resultLogFile(const std::filesystem::path& directory, const QDateTime& when);

// Appends line to the day's file, creating the folder and the file when missing.
// A log that cannot be written is reported in the program log and returns false;
// the run's verdict does not depend on it.
bool appendResultLog(const std::filesystem::path& directory, const QDateTime& when, const std::string& line);

} // namespace console_std
