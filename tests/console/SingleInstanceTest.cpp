#include "console/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Copies of the helper under folders of this test's own, which any user may read
// and run: the rule matches instances by their executable's path, and a helper
// started as another user must not depend on where the checkout lies (a home
// folder of mode 0700 shuts everybody else out).
class HelperCopies {
public:
    HelperCopies() { ::chmod(QFile::encodeName(dir_.path()).constData(), 0755); }

    // The helper as <folder>/PairlineBind; the same folder gives the same path.
    QString at(const QString& folder)
    {
        const QString sub = dir_.filePath(folder);
        QDir().mkpath(sub);
        ::chmod(QFile::encodeName(sub).constData(), 0755);
        const QString path = sub + QStringLiteral("/PairlineBind");
        if (!QFile::exists(path)) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(PAIRLINE_INSTANCE_HELPER), path));
            ::chmod(QFile::encodeName(path).constData(), 0755);
        }
        return path;
    }
    // A note file the helper may write whoever it runs as.
    QString note(const QString& name)
    {
        const QString notes = dir_.filePath(QStringLiteral("notes"));
        QDir().mkpath(notes);
        ::chmod(QFile::encodeName(notes).constData(), 0777);
        return notes + u'/' + name;
    }
    bool valid() const { return dir_.isValid(); }

private:
    QTemporaryDir dir_;
};

// Starts the helper and waits until it says it is ready; returns what it said.
QString start(QProcess& p, const QString& program, const QString& note, const QStringList& extra = {})
{
    p.start(program, QStringList{note} + extra);
    EXPECT_TRUE(p.waitForStarted(5000));
    QString said;
    while (p.state() == QProcess::Running && !said.contains(QStringLiteral("ready"))) {
        if (!p.waitForReadyRead(10000))
            break;
        said += QString::fromLocal8Bit(p.readAll());
    }
    return said;
}

void stop(QProcess& p)
{
    p.kill();
    p.waitForFinished(5000);
}

// Every case in one test: the rule would end a helper of a parallel case.
TEST(SingleInstance, TheNewestInstanceEndsOnlyOlderInstancesOfItsOwnExecutable)
{
    struct Case {
        const char* what;
        const char* olderFolder; // "" for the newer one's own folder
        bool stubborn;           // ignores the request to close
        bool otherUser;          // runs as nobody (needs root to start)
        bool ended;
        bool closedInOrder;
    } cases[] = {
        {"older instance that listens closes in order", "", false, false, true, true},
        {"older instance that ignores the request is ended after the grace", "", true, false, true, false},
        {"a program of the same file name elsewhere is not touched", "elsewhere", false, false, false, false},
        {"another user's instance is not ours to end", "", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.otherUser && ::getuid() != 0)
            continue; // starting one as another user needs root
        HelperCopies copies;
        ASSERT_TRUE(copies.valid());
        const QString newerProgram = copies.at(QStringLiteral("station"));
        const QString olderProgram = *c.olderFolder ? copies.at(QLatin1String(c.olderFolder)) : newerProgram;
        const QString olderNote = copies.note(QStringLiteral("older"));
        QProcess older, newer;
        if (c.otherUser) {
            older.setChildProcessModifier([] {
                if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                    ::_exit(3);
            });
        }
        QStringList olderArgs;
        if (c.stubborn)
            olderArgs << QStringLiteral("--stubborn");
        start(older, olderProgram, olderNote, olderArgs);
        ASSERT_EQ(older.state(), QProcess::Running);
        const QString said = start(newer, newerProgram, copies.note(QStringLiteral("newer")), {QStringLiteral("--rule")});
        EXPECT_TRUE(said.contains(QStringLiteral("ended %1").arg(c.ended ? 1 : 0))) << said.toStdString();
        if (c.ended) {
            EXPECT_TRUE(older.waitForFinished(5000));
            EXPECT_EQ(older.exitStatus(), c.closedInOrder ? QProcess::NormalExit : QProcess::CrashExit);
        } else {
            EXPECT_EQ(older.state(), QProcess::Running);
        }
        EXPECT_EQ(QFile::exists(olderNote), c.closedInOrder);
        EXPECT_EQ(newer.state(), QProcess::Running);
        stop(older);
        stop(newer);
    }
}

TEST(SingleInstance, OwnExecutableAndNoOneElse)
{
    QString path;
    console::GetOwnExeName(path);
    EXPECT_TRUE(path.startsWith(u'/')) << path.toStdString();
    EXPECT_TRUE(path.endsWith(QStringLiteral("/test_console"))) << path.toStdString();
    // An empty path ends nothing. (The test's own path is not tried: the other
    // tests of this executable run beside it.)
    EXPECT_EQ(console::KillOtherInstances(QString()), 0);
}

} // namespace
