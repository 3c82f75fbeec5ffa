#include "services/ProgramInstall.h"

#include "common/TextFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ledrook {

namespace {

Status Failure(const QString& path, int error)
{
    return Status::Fail(QStringLiteral("%1 could not be written: %2")
            .arg(path, QString::fromLocal8Bit(std::strerror(error))));
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

Status SyncFolder(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Failure(folder, errno);
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    return synced ? Status::Ok() : Failure(folder, error);
}

/// Writes `bytes` beside `path` with `mode`, syncs them and renames them over `path`, then syncs
/// the folder so the rename survives a crash.
Status ReplaceDurably(const QString& path, const QByteArray& bytes, mode_t mode)
{
    QByteArray temporary = QFile::encodeName(QFileInfo(path).absolutePath() + QStringLiteral("/.ledrook-install-XXXXXX"));
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return Failure(path, errno);
    const bool written = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    const int error = errno;
    if (::close(fd) != 0 || !written
        || ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        const int failure = written ? errno : error;
        ::unlink(temporary.constData());
        return Failure(path, failure);
    }
    return SyncFolder(path);
}

} // namespace

QString BackupPath(const QString& target)
{
    const QFileInfo info(target);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString previous = dot > 0 ? name.left(dot) + QStringLiteral("_previous") + name.mid(dot)
                                     : name + QStringLiteral("_previous");
    return info.absolutePath() + u'/' + previous;
}

Status InstallProgram(const QString& target, const QByteArray& program)
{
    struct stat installed {};
    if (::lstat(QFile::encodeName(target).constData(), &installed) != 0 || !S_ISREG(installed.st_mode))
        return Status::Fail(QStringLiteral("%1 is no installed program").arg(target));
    const Result<QByteArray> old = ReadFileBytes(target);
    if (!old)
        return Status::Fail(old.message());
    const mode_t mode = installed.st_mode & 07777;
    if (const Status backup = ReplaceDurably(BackupPath(target), old.value(), mode); !backup)
        return backup;
    return ReplaceDurably(target, program, mode);
}

bool HoldsProgram(const QString& target, const QByteArray& program)
{
    const Result<QByteArray> content = ReadFileBytes(target);
    return content && content.value() == program;
}

} // namespace ledrook
