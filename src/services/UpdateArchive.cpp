#include "services/UpdateArchive.h"

#include "common/DelphiString.h"
#include "common/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zip.h>

#include <memory>

namespace ledrook {

namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

/// "C:\Apps\Ledrook" and "/ledrook" both name "ledrook" at the top of the archive.
QString NormalizedEntryName(const char* raw)
{
    QString name = QString::fromUtf8(raw).replace(u'\\', u'/');
    if (name.size() >= 2 && IsAsciiLetter(name[0]) && name[1] == u':')
        name.remove(0, 2);
    while (name.startsWith(u'/'))
        name.remove(0, 1);
    return name;
}

std::optional<zip_uint64_t> FindEntry(zip_t* archive, const QString& wanted)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (raw && SameText(NormalizedEntryName(raw), wanted))
            return static_cast<zip_uint64_t>(i);
    }
    return std::nullopt;
}

} // namespace

QString UpdateExecutablePath(const QString& archivePath)
{
    const QFileInfo info(archivePath);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return info.path() + u'/' + (dot > 0 ? name.left(dot) : name);
}

Result<QString> ExtractUpdateExecutable(const QString& archivePath, qint64 maxBytes)
{
    const QString target = UpdateExecutablePath(archivePath);
    const QString entryName = QFileInfo(target).fileName();
    int error = 0;
    Archive archive(zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive)
        return Result<QString>::Fail(QStringLiteral("The update archive cannot be read"));
    const std::optional<zip_uint64_t> index = FindEntry(archive.get(), entryName);
    if (!index)
        return Result<QString>::Fail(QStringLiteral("The update archive does not hold ") + entryName);

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), *index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)
        || !(stat.valid & ZIP_STAT_COMP_METHOD))
        return Result<QString>::Fail(QStringLiteral("The update archive is damaged"));
    if (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE)
        return Result<QString>::Fail(QStringLiteral("The update archive uses an unknown compression"));
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
        return Result<QString>::Fail(QStringLiteral("The update archive is encrypted"));
    if (stat.size > static_cast<zip_uint64_t>(maxBytes))
        return Result<QString>::Fail(QStringLiteral("The update archive's executable is too large"));

    Entry entry(zip_fopen_index(archive.get(), *index, 0));
    if (!entry)
        return Result<QString>::Fail(QStringLiteral("The update archive is damaged"));
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return Result<QString>::Fail(QStringLiteral("Unable to write to ") + target);
    char buffer[64 * 1024];
    zip_uint64_t written = 0;
    for (;;) {
        const zip_int64_t read = zip_fread(entry.get(), buffer, sizeof buffer);
        if (read < 0)
            return Result<QString>::Fail(QStringLiteral("The update archive is damaged"));
        if (read == 0)
            break;
        written += static_cast<zip_uint64_t>(read);
        // The announced size is checked against what the entry really yields.
        if (written > stat.size || written > static_cast<zip_uint64_t>(maxBytes))
            return Result<QString>::Fail(QStringLiteral("The update archive is damaged"));
        if (out.write(buffer, read) != read)
            return Result<QString>::Fail(QStringLiteral("Unable to write to ") + target);
    }
    if (written != stat.size)
        return Result<QString>::Fail(QStringLiteral("The update archive is damaged"));
    if (!CommitDurably(out))
        return Result<QString>::Fail(QStringLiteral("Unable to write to ") + target);
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    return Result<QString>::Ok(target);
}

} // namespace ledrook
