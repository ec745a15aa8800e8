#include "console/SingleInstance.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Starts the helper and waits until it says it is ready; returns its first line.
QString start(QProcess& p, const QString& note, const QStringList& extra = {})
{
    p.start(QStringLiteral(PAIRLINE_INSTANCE_HELPER), QStringList{note} + extra);
    EXPECT_TRUE(p.waitForStarted(5000));
    QString said;
    while (p.state() == QProcess::Running && !said.contains(QStringLiteral("ready"))) {
        if (!p.waitForReadyRead(10000))
            break;
        said += QString::fromLocal8Bit(p.readAll());
    }
    return said;
}

// Another user's instance is not ours to end (as root, the rule would otherwise end
// every user's program on the machine).
void expectOtherUsersInstanceLeftRunning()
{
    QProcess other, newer;
    other.setChildProcessModifier([] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
    });
    start(other, QStringLiteral("/nonexistent/other"));
    ASSERT_EQ(other.state(), QProcess::Running);
    const QString said = start(newer, QStringLiteral("/nonexistent/newer"), {QStringLiteral("--rule")});
    EXPECT_TRUE(said.contains(QStringLiteral("ended 0"))) << said.toStdString();
    EXPECT_EQ(other.state(), QProcess::Running);
    for (QProcess* p : {&other, &newer}) {
        p->kill();
        p->waitForFinished(5000);
    }
}

// Every case in one test: the rule would end a helper of a parallel case.
TEST(SingleInstance, TheNewestInstanceEndsTheOlderOnes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An older instance that listens is asked to close and closes in order; one
    // that ignores the request is ended after the grace, without closing in order.
    for (bool stubborn : {false, true}) {
        QProcess older, newer;
        const QString olderNote = dir.filePath(stubborn ? QStringLiteral("stubborn") : QStringLiteral("older"));
        start(older, olderNote, stubborn ? QStringList{QStringLiteral("--stubborn")} : QStringList{});
        const QString said = start(newer, dir.filePath(QStringLiteral("newer")), {QStringLiteral("--rule")});
        EXPECT_TRUE(said.contains(QStringLiteral("ended 1"))) << said.toStdString();
        EXPECT_TRUE(older.waitForFinished(5000));
        EXPECT_EQ(older.exitStatus(), stubborn ? QProcess::CrashExit : QProcess::NormalExit);
        EXPECT_EQ(QFile::exists(olderNote), !stubborn);
        EXPECT_EQ(newer.state(), QProcess::Running);
        newer.kill();
        newer.waitForFinished(5000);
    }
    if (::getuid() == 0)
        expectOtherUsersInstanceLeftRunning(); // starting one as another user needs root
}

TEST(SingleInstance, OwnNameAndNoOneElse)
{
    QString name;
    console::GetOwnExeName(name);
    EXPECT_EQ(name, QStringLiteral("test_console"));
    // Nothing else runs under this test's name while it runs alone; an empty name ends nothing.
    EXPECT_EQ(console::KillOtherInstances(QString()), 0);
}

} // namespace
