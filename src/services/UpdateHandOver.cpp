#include "services/UpdateHandOver.h"

#include "common/DelphiString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QThread>

#include <cstdio>
#include <unistd.h>

namespace ledrook {

namespace {

constexpr int kCopyAttempts = 4;
constexpr int kCopyWaitMs = 1000;
constexpr int kStartWaitMs = 500;

bool g_handOverFailed = false;

/// Copies `source` beside `dest` and renames it over `dest`, with `dest`'s permissions and the
/// run bits.
bool ReplaceAtomically(const QString& source, const QString& dest)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QTemporaryFile out(QFileInfo(dest).absolutePath() + QStringLiteral("/.ledrook-update-XXXXXX"));
    if (!out.open())
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 read = in.read(buffer, sizeof buffer);
        if (read < 0)
            return false;
        if (read == 0)
            break;
        if (out.write(buffer, read) != read)
            return false;
    }
    if (!out.flush() || ::fsync(out.handle()) != 0)
        return false;
    const QFileDevice::Permissions permissions = QFile::permissions(dest) | QFileDevice::ExeOwner
        | QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!out.setPermissions(permissions))
        return false;
    if (::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(dest).constData()) != 0)
        return false;
    out.setAutoRemove(false);
    return true;
}

} // namespace

bool IsUpdateHandOver(const QStringList& arguments)
{
    return arguments.size() == 2 && arguments[0] == QStringLiteral("setup");
}

HandOverEnvironment SystemHandOverEnvironment()
{
    return HandOverEnvironment {
        [](const QString& folder) { return ::access(QFile::encodeName(folder).constData(), W_OK) == 0; },
        [](const QString& program, const QStringList& arguments) {
            return QProcess::execute(QStringLiteral("pkexec"), QStringList { program } + arguments) == 0;
        },
        [](const QString& program) { return QProcess::startDetached(program, {}); },
        [](int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); },
        qEnvironmentVariableIsSet("PKEXEC_UID"),
    };
}

QString BackupPath(const QString& dest)
{
    const QFileInfo info(dest);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString previous = dot > 0 ? name.left(dot) + QStringLiteral("_previous") + name.mid(dot)
                                     : name + QStringLiteral("_previous");
    return info.absolutePath() + u'/' + previous;
}

bool CopyMe(const QString& source, const QString& dest, const HandOverEnvironment& environment)
{
    // Only a program of ours is replaced: the path comes from a command line.
    const QFileInfo target(dest);
    if (!target.isAbsolute() || !target.exists())
        return false;
    const QString resolved = target.canonicalFilePath();
    if (!QFileInfo(resolved).isFile() || !SameText(QFileInfo(resolved).fileName(), QFileInfo(source).fileName()))
        return false;
    if (QFileInfo(source).canonicalFilePath() == resolved)
        return false;
    if (!environment.folderWritable(QFileInfo(resolved).absolutePath())) {
        if (environment.runningWithRights)
            return false;
        return environment.runWithRights(source, { QStringLiteral("setup"), resolved });
    }
    for (int attempt = 0; attempt < kCopyAttempts; ++attempt) {
        // The old program may still be ending.
        environment.wait(kCopyWaitMs);
        const QString backup = BackupPath(resolved);
        QFile::remove(backup);
        QFile::copy(resolved, backup);
        if (ReplaceAtomically(source, resolved))
            return true;
    }
    return false;
}

bool StartMe(const QString& location, const HandOverEnvironment& environment)
{
    environment.wait(kStartWaitMs);
    return QFileInfo(location).isFile() && environment.start(location);
}

HandOverResult RunUpdateHandOver(
    const QString& ownPath, const QString& destination, const HandOverEnvironment& environment)
{
    if (CopyMe(ownPath, destination, environment)
        && (environment.runningWithRights || StartMe(QFileInfo(destination).absoluteFilePath(), environment)))
        return HandOverResult::Installed;
    SetUpdateHandOverFailed(true);
    return HandOverResult::StartNormally;
}

bool UpdateHandOverFailed() { return g_handOverFailed; }

void SetUpdateHandOverFailed(bool failed) { g_handOverFailed = failed; }

} // namespace ledrook
