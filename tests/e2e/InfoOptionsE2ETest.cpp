// The real client answers `--help` and `--version` on standard output with exit status 0,
// without a display, and still reads any other single argument as a launch line.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace kestra::e2e {
namespace {

struct ClientRun {
    int exitCode = -1;
    QByteArray out, err;
};

ClientRun RunClient(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KESTRA_CLIENT_BINARY), arguments);
    ClientRun run;
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    if (process.exitStatus() == QProcess::NormalExit) run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

TEST(ClientInfoE2E, AnswersHelpAndVersionWithoutADisplay) {
    const ClientRun version = RunClient({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
    EXPECT_TRUE(version.out.startsWith("kestra ")) << version.out.toStdString();
    EXPECT_TRUE(version.out.endsWith('\n'));

    const ClientRun help = RunClient({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith("Usage: kestra ")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("--version"));
}

TEST(ClientInfoE2E, TakesAnyOtherArgumentForALaunchLine) {
    // Offscreen, so that the client starts; a line it cannot read ends it with status 1.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KESTRA_CLIENT_BINARY), {QStringLiteral("--helpme")});
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
}

}  // namespace
}  // namespace kestra::e2e
