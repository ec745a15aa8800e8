#pragma once
// Fixes today's date for the lifetime of the object.

#include "numbering/Calendar.h"

class FixedCalendar {
public:
    explicit FixedCalendar(QDate day) { set(day); }
    ~FixedCalendar() { numbering::setCalendar({}); }
    FixedCalendar(const FixedCalendar&) = delete;
    FixedCalendar& operator=(const FixedCalendar&) = delete;

    void set(QDate day)
    {
        day_ = day;
        numbering::setCalendar([this] { return day_; });
    }

private:
    QDate day_;
};
