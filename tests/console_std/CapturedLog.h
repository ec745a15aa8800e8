#pragma once
// What the program says in its log (every category) while one of these is alive.

#include <QStringList>

#include <string>

namespace testsupport {

class CapturedLog {
public:
    CapturedLog() : previous_(qInstallMessageHandler(&CapturedLog::record)) { lines().clear(); }
    ~CapturedLog() { qInstallMessageHandler(previous_); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;
    static QStringList& lines()
    {
        static QStringList all;
        return all;
    }
    static bool says(const QString& text) { return !lines().filter(text).isEmpty(); }
    static std::string all() { return lines().join(QLatin1Char('\n')).toStdString(); }

private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& text) { lines() << text; }
    QtMessageHandler previous_;
};

} // namespace testsupport
