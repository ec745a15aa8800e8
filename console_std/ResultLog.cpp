/*
 * Formats and appends the result log: resultLogLine builds one line from the time and three texts
 * with every dash removed, resultLogFile picks the day's file under Log, and appendResultLog
 * creates that folder when needed and adds the line at the end of the file.
 */
#include "console_std/ResultLog.h"

#include "console_std/StdRunLog.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace console_std {

namespace {
std::string withoutDashes(std::string text)
{
    std::erase(text, '-');
    return text;
}
} // namespace

std::string resultLogLine(const QDateTime& when, const std::string& dongleAddress, const std::string& rxSerial,
                          const std::string& txSerial)
{
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString() + ',' + withoutDashes(dongleAddress)
           + ',' + withoutDashes(rxSerial) + ',' + withoutDashes(txSerial);
}

std::filesystem::path resultLogFile(const std::filesystem::path& directory, const QDateTime& when)
{
    return directory / "Log" / (when.toString(QStringLiteral("yyyy-MM-dd")).toStdString() + ".txt");
}

bool appendResultLog(const std::filesystem::path& directory, const QDateTime& when, const std::string& line)
{
    const std::filesystem::path file = resultLogFile(directory, when);
    std::error_code error;
    // A folder that cannot be created is not reported by itself; its error only words the warning
    // when the open or write below then fails.
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush();
    // The stream's state covers the open, the write and the flush, so any of them failing gives
    // the warning and false.
    if (!out) {
        qCWarning(lcStdRun) << "result log" << file.c_str() << "not written:"
                                << (error ? error.message().c_str() : "cannot open or write the file");
        return false;
    }
    return true;
}

} // namespace console_std
