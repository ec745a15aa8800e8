#pragma once
// Today's date as the generators see it, and the date word of a serial number.
//
// The date comes from the system calendar unless a test installed a fixed one, so
// tests can name the day (and cross midnight) without waiting for it.

#include <QDate>

#include <cstdint>
#include <functional>

namespace numbering {

// Today's date from the calendar in force.
QDate today();
// Installs a calendar (tests); an empty function restores the system's.
void setCalendar(std::function<QDate()> calendar);

// Day of the year: 1 January gives 1, 31 December 365 or 366.
int DayOfYearOf(const QDate& date);
// (year mod 100) * 512 + day of the year; at most 99 * 512 + 366 = 0xC76E.
std::uint16_t SerialDateWord(const QDate& date);

} // namespace numbering
