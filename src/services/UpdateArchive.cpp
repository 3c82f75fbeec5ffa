#include "services/UpdateArchive.h"

#include "common/DelphiString.h"

#include <zip.h>

#include <memory>
#include <optional>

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

Result<QByteArray> ExtractUpdateExecutable(const QByteArray& archiveBytes, qint64 maxBytes)
{
    using Fail = Result<QByteArray>;
    const QString entryName = QString::fromUtf16(kUpdateExecutableName);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(
        archiveBytes.constData(), static_cast<zip_uint64_t>(archiveBytes.size()), 0, &error);
    zip_error_fini(&error);
    if (!source)
        return Fail::Fail(QStringLiteral("the update archive cannot be read"));
    zip_error_init(&error);
    Archive archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(source);
        return Fail::Fail(QStringLiteral("the update archive cannot be read"));
    }
    const std::optional<zip_uint64_t> index = FindEntry(archive.get(), entryName);
    if (!index)
        return Fail::Fail(QStringLiteral("the update archive does not hold ") + entryName);

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), *index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)
        || !(stat.valid & ZIP_STAT_COMP_METHOD))
        return Fail::Fail(QStringLiteral("the update archive is damaged"));
    if (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE)
        return Fail::Fail(QStringLiteral("the update archive uses an unknown compression"));
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
        return Fail::Fail(QStringLiteral("the update archive is encrypted"));
    if (stat.size > static_cast<zip_uint64_t>(maxBytes))
        return Fail::Fail(QStringLiteral("the update archive's executable is too large"));

    Entry entry(zip_fopen_index(archive.get(), *index, 0));
    if (!entry)
        return Fail::Fail(QStringLiteral("the update archive is damaged"));
    QByteArray program(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_fread(entry.get(), program.data(), stat.size);
    char beyond = 0;
    // The announced size is checked against what the entry really yields, its checksum included.
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size || zip_fread(entry.get(), &beyond, 1) != 0)
        return Fail::Fail(QStringLiteral("the update archive is damaged"));
    return Result<QByteArray>::Ok(std::move(program));
}

} // namespace ledrook
