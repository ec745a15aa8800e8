#pragma once
// Handles Qt events of the UI thread until done() holds or, as a safety net for a
// broken test, five seconds have passed. It blocks waiting for events rather than
// sleeping: the queued calls of a timer thread wake it.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

inline bool pumpUntil(const std::function<bool()>& done, int limitMs = 5000)
{
    QDeadlineTimer deadline(limitMs);
    QTimer wake; // makes WaitForMoreEvents return now and then to look at the deadline
    wake.start(20);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return done();
}
