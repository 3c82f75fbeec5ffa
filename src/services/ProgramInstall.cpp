/*
 * Replaces an installed program's files in phases, so that a failure leaves the old program in
 * place. InspectTargets lstats each target, reads its old bytes and puts the executable last.
 * InstallFiles then writes a durable backup of each existing file and stages every new file as a
 * synced hidden temporary beside its target. Next it renames the staged files over their targets
 * in order and syncs both folders. A failed rename or sync hands the already replaced targets to
 * RollBack, and RemoveStaged deletes the temporaries not yet renamed.
 */
#include "services/ProgramInstall.h"

#include "common/EngineLocation.h"
#include "common/TextFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace ledrook {

namespace {

/// One installed file on its way to be replaced.
struct Target {
    QString path;
    /// The bytes it held; none for a file the update adds.
    std::optional<QByteArray> old;
    // Permission bits given to the staged file: the installed file's own, or the executable's for
    // a file the update adds.
    mode_t mode = 0;
    /// What the update puts there.
    const QByteArray* bytes = nullptr;
    /// The new bytes, written and synced beside it, until they are renamed over it.
    QByteArray staged;
};

// Builds the text from errno through strerror, so callers capture errno before any call that could
// change it.
Status Failure(const QString& path, int error)
{
    return Status::Fail(QStringLiteral("%1 could not be written: %2")
            .arg(path, QString::fromLocal8Bit(std::strerror(error))));
}

// Loops because write may take fewer bytes than asked; EINTR retries, and any other zero or
// negative return fails instead of spinning.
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

Status SyncFolder(const QString& folder, const std::function<int(int fd)>& sync = ::fsync)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Failure(folder, errno);
    const bool synced = sync(fd) == 0;
    // Read before close, which may overwrite errno, so a failing sync reports its own error.
    const int error = errno;
    ::close(fd);
    return synced ? Status::Ok() : Failure(folder, error);
}

/// Writes `bytes` with `mode` into a new hidden file beside `path` and syncs it; its name.
Result<QByteArray> Stage(const QString& path, const QByteArray& bytes, mode_t mode)
{
    QByteArray temporary = QFile::encodeName(QFileInfo(path).absolutePath() + QStringLiteral("/.ledrook-install-XXXXXX"));
    // mkostemp replaces the six X's in place with a unique name and opens the file exclusively, so
    // temporary ends up holding the staged file's name.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return Result<QByteArray>::Fail(Failure(path, errno).message());
    // Short-circuits: a failed write skips fchmod and fsync, so error holds the errno of the step
    // that failed.
    const bool written = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    const int error = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        // If all writes succeeded but close failed, errno comes from close; otherwise the saved
        // error of the failing step is reported.
        const int failure = written ? errno : error;
        ::unlink(temporary.constData());
        return Result<QByteArray>::Fail(Failure(path, failure).message());
    }
    return Result<QByteArray>::Ok(std::move(temporary));
}

Status RenameOver(const QByteArray& temporary, const QString& path,
    const std::function<int(const char* from, const char* to)>& rename = ::rename)
{
    // Staging in the target's own folder keeps both names on one filesystem, where rename replaces
    // the target atomically; on failure the temporary is unlinked so no hidden file is left
    // behind.
    if (rename(temporary.constData(), QFile::encodeName(path).constData()) == 0)
        return Status::Ok();
    const int error = errno;
    ::unlink(temporary.constData());
    return Failure(path, error);
}

/// A single file replaced so that the rename survives a crash.
Status ReplaceDurably(const QString& path, const QByteArray& bytes, mode_t mode)
{
    const Result<QByteArray> staged = Stage(path, bytes, mode);
    if (!staged)
        return Status::Fail(staged.message());
    if (const Status renamed = RenameOver(staged.value(), path); !renamed)
        return renamed;
    return SyncFolder(QFileInfo(path).absolutePath());
}

/// The installed file at `path`: a regular file (`mustExist`), or a regular file or none.
Result<Target> Inspect(const QString& path, bool mustExist, mode_t newMode)
{
    const QString notInstalled = mustExist ? QStringLiteral("%1 is no installed program").arg(path)
                                           : QStringLiteral("%1 is no file of the installed program").arg(path);
    struct stat installed {};
    // lstat rather than stat, so a symbolic link at the target is rejected as not a regular file
    // instead of being followed.
    if (::lstat(QFile::encodeName(path).constData(), &installed) != 0) {
        // Only a missing library file may be absent; it becomes a target with no old bytes, which
        // RollBack later unlinks.
        if (errno == ENOENT && !mustExist)
            return Result<Target>::Ok(Target { path, std::nullopt, newMode, nullptr, {} });
        return Result<Target>::Fail(notInstalled);
    }
    if (!S_ISREG(installed.st_mode))
        return Result<Target>::Fail(notInstalled);
    Result<QByteArray> old = ReadFileBytes(path);
    if (!old)
        return Result<Target>::Fail(old.message());
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type bits.
    return Result<Target>::Ok(Target { path, std::move(old).value(), installed.st_mode & 07777, nullptr, {} });
}

void RemoveStaged(const QList<Target>& targets, qsizetype from)
{
    for (qsizetype i = from; i < targets.size(); ++i) {
        if (!targets[i].staged.isEmpty())
            ::unlink(targets[i].staged.constData());
    }
}

/// Puts the old bytes back into the first `count` targets (a file the update added goes); says
/// `failure`, and when the old program could not be restored in full, that too.
Status RollBack(const QList<Target>& targets, qsizetype count, const Status& failure)
{
    QString unrestored;
    for (qsizetype i = 0; i < count; ++i) {
        const Target& target = targets[i];
        // Every one of the first count targets is tried even after one fails; the message names
        // only the first path that could not be restored.
        const bool restored = target.old ? ReplaceDurably(target.path, *target.old, target.mode).ok()
                                         : ::unlink(QFile::encodeName(target.path).constData()) == 0;
        if (!restored && unrestored.isEmpty())
            unrestored = target.path;
    }
    if (unrestored.isEmpty())
        return failure;
    return Status::Fail(QStringLiteral("%1; the old program could not be restored: %2 is not the old one")
            .arg(failure.message(), unrestored));
}

/// The targets of `files`, the executable last: until it is replaced, the old program is whole.
Result<QList<Target>> InspectTargets(const InstallLocation& location, const QList<UpdateFile>& files)
{
    using Fail = Result<QList<Target>>;
    const auto program = std::find_if(files.cbegin(), files.cend(),
        [](const UpdateFile& file) { return file.place == UpdateFile::Place::Program; });
    if (program == files.cend() || location.libraryFolder.isEmpty())
        return Fail::Fail(QStringLiteral("the program's files cannot be told"));
    Result<Target> executable = Inspect(location.program, true, 0);
    if (!executable)
        return Fail::Fail(executable.message());
    QList<Target> targets;
    for (const UpdateFile& file : files) {
        if (file.place == UpdateFile::Place::Program)
            continue;
        Result<Target> target = Inspect(location.PathOf(file), false, executable.value().mode);
        if (!target)
            return Fail::Fail(target.message());
        targets.append(std::move(target).value());
        // bytes points into files, so files must outlive the returned targets.
        targets.back().bytes = &file.bytes;
    }
    targets.append(std::move(executable).value());
    targets.back().bytes = &program->bytes;
    return Result<QList<Target>>::Ok(std::move(targets));
}

} // namespace

QString InstallLocation::PathOf(const UpdateFile& file) const
{
    return file.place == UpdateFile::Place::Program ? program : libraryFolder + u'/' + file.name;
}

InstallLocation RunningInstallLocation()
{
    return InstallLocation { QCoreApplication::applicationFilePath(), EngineLibraryFolder() };
}

QString BackupPath(const QString& target)
{
    const QFileInfo info(target);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // dot > 0, so a name whose only dot comes first, such as .config, gets .config_previous, and
    // app.tar.gz becomes app.tar_previous.gz.
    const QString previous = dot > 0 ? name.left(dot) + QStringLiteral("_previous") + name.mid(dot)
                                     : name + QStringLiteral("_previous");
    return info.absolutePath() + u'/' + previous;
}

Status InstallFiles(const InstallLocation& location, const QList<UpdateFile>& files)
{
    return detail::InstallFiles(location, files, detail::PlacingCalls { ::rename, ::fsync });
}

Status detail::InstallFiles(const InstallLocation& location, const QList<UpdateFile>& files, const PlacingCalls& calls)
{
    Result<QList<Target>> inspected = InspectTargets(location, files);
    if (!inspected)
        return Status::Fail(inspected.message());
    QList<Target> targets = std::move(inspected).value();
    // Backups are written before anything is staged, so a failed backup returns while every target
    // is still untouched.
    for (const Target& target : targets) {
        if (target.old) {
            if (const Status backup = ReplaceDurably(BackupPath(target.path), *target.old, target.mode); !backup)
                return backup;
        }
    }
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const Result<QByteArray> staged = Stage(targets[i].path, *targets[i].bytes, targets[i].mode);
        if (!staged) {
            // Nothing has been renamed yet, so deleting the staged temporaries is the whole
            // cleanup.
            RemoveStaged(targets, 0);
            return Status::Fail(staged.message());
        }
        targets[i].staged = staged.value();
    }
    for (qsizetype i = 0; i < targets.size(); ++i) {
        if (const Status renamed = RenameOver(targets[i].staged, targets[i].path, calls.rename); !renamed) {
            // Temporaries after i were never renamed and are deleted, RenameOver already removed
            // target i's, and the first i targets are rolled back.
            RemoveStaged(targets, i + 1);
            return RollBack(targets, i, renamed);
        }
    }
    // Both folders are synced only after every rename, so a failing sync rolls back all targets.
    for (const QString& folder : { location.libraryFolder, QFileInfo(location.program).absolutePath() }) {
        if (const Status synced = SyncFolder(folder, calls.syncFolder); !synced)
            return RollBack(targets, targets.size(), synced);
    }
    return Status::Ok();
}

bool HoldsFiles(const InstallLocation& location, const QList<UpdateFile>& files)
{
    // A file that cannot be read counts as not holding its bytes; an empty files list gives true.
    return std::all_of(files.cbegin(), files.cend(), [&location](const UpdateFile& file) {
        const Result<QByteArray> content = ReadFileBytes(location.PathOf(file));
        return content && content.value() == file.bytes;
    });
}

} // namespace ledrook
