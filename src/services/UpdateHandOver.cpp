/*
 * Runs both ends of the hand-over. RunUpdateHandOver reads a payload from the input device,
 * verifies it and installs its files, turning each failed step into a report. RunWithRights starts
 * a program under pkexec, feeds it bytes on stdin and waits in a local event loop for it to end.
 * Reading and verification finish before InstallFiles is called, so a bad payload or signature
 * stops before anything is written.
 */
#include "services/UpdateHandOver.h"

#include "services/UpdatePackage.h"

#include <QEventLoop>
#include <QProcess>

namespace ledrook {

HandOverReport RunUpdateHandOver(
    QIODevice& input, const InstallLocation& own, const QByteArray& publicKey, const QString& runningVersion)
{
    // Every failure gets this same prefix, whichever step refused.
    const auto nothing = [](const QString& reason) {
        return HandOverReport { false, QStringLiteral("nothing was installed: ") + reason };
    };
    const Result<UpdatePackage> package = ReadHandOverPayload(input);
    if (!package)
        return nothing(package.message());
    const Result<VerifiedUpdate> update = VerifyUpdate(package.value(), publicKey, runningVersion);
    if (!update)
        return nothing(update.message());
    if (const Status installed = InstallFiles(own, update.value().files); !installed)
        return nothing(installed.message());
    return HandOverReport { true,
        QStringLiteral("version %1 was installed in %2").arg(update.value().manifest.version, own.program) };
}

RightsRun RunWithRights(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.setProgram(QStringLiteral("pkexec"));
    process.setArguments(QStringList { program } + arguments);
    // Forwarded output sends the child's stdout straight to ours, while stderr stays captured for
    // errorOutput.
    process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // Only FailedToStart ends the wait here; any other error leaves the loop waiting for finished.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    process.start();
    if (!process.waitForStarted())
        return RightsRun {};
    process.write(input);
    process.closeWriteChannel();
    // The child may already have ended during the write. Entering the loop then would wait for a
    // finished signal that was already sent.
    if (process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // A crash reports -1, which is apart from pkexec's own 126 and 127.
    const bool crashed = process.exitStatus() == QProcess::CrashExit;
    return RightsRun { true, crashed ? -1 : process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError()) };
}

} // namespace ledrook
