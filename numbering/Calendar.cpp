/*
 * Keeps one process-wide calendar function, which today() uses when one is set and otherwise falls
 * back to the system date.
 */
#include "numbering/Calendar.h"

namespace numbering {
namespace {

std::function<QDate()>& installed()
{
    static std::function<QDate()> calendar;
    return calendar;
}

} // namespace

QDate today()
{
    const auto& calendar = installed();
    return calendar ? calendar() : QDate::currentDate();
}

void setCalendar(std::function<QDate()> calendar)
{
    installed() = std::move(calendar);
}

int DayOfYearOf(const QDate& date)
{
    return date.dayOfYear();
}

std::uint16_t SerialDateWord(const QDate& date)
{
    const int year = date.year() % 100;
    // The day of the year is at most 366, below 512, so it never spills into the year; 1 February
    // 2024 gives 24 * 512 + 32 = 12320.
    return static_cast<std::uint16_t>(year * 512 + DayOfYearOf(date));
}

} // namespace numbering
