/*
 * Wraps libzip to read entries of an archive held in memory. Open builds a buffer source over the
 * caller's bytes without copying them or taking them over, and opens it read-only; the handle
 * lives in a unique_ptr whose deleter discards it, so nothing is ever written back. Read finds an
 * entry by name without regard to case, checks its declared size against kMaxEntryBytes and
 * against its compressed size, then inflates exactly that many bytes and refuses an entry that
 * yields fewer or more.
 */
#include "reading/workbook/ZipArchive.h"

#include <zip.h>

namespace ledrook {

namespace {

// With a compressed size of 1000, declared sizes up to 1,102,199 pass, since 1,102,200 / 1100 =
// 1002 is more than 1001.
constexpr zip_uint64_t kMaxInflateRatio = 1100;

Result<QByteArray> Failed(const QString& name, const char* why)
{
    return Result<QByteArray>::Fail(name + QStringLiteral(": ") + QLatin1StringView(why));
}

} // namespace

void ZipArchive::Discard::operator()(zip* archive) const
{
    // zip_discard closes the archive and frees it without writing any change.
    zip_discard(archive);
}

Result<ZipArchive> ZipArchive::Open(const QByteArray& bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    // The zero flag tells libzip not to free the buffer, which is why the bytes must outlive the
    // archive.
    zip_source_t* source
        = zip_source_buffer_create(bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
    zip_error_fini(&error);
    if (!source)
        return Result<ZipArchive>::Fail(QStringLiteral("cannot read the archive"));
    zip_error_init(&error);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    // On failure zip_open_from_source leaves the source with the caller, so it is freed here.
    if (!archive) {
        zip_source_free(source);
        return Result<ZipArchive>::Fail(QStringLiteral("damaged ZIP archive"));
    }
    ZipArchive result;
    result.m_archive.reset(archive);
    return Result<ZipArchive>::Ok(std::move(result));
}

bool ZipArchive::Contains(const QString& name) const
{
    // A default-constructed archive contains nothing.
    return m_archive && zip_name_locate(m_archive.get(), name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

Result<QByteArray> ZipArchive::Read(const QString& name) const
{
    if (!m_archive)
        return Failed(name, "no archive");
    const zip_int64_t index = zip_name_locate(m_archive.get(), name.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0)
        return Failed(name, "missing");
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size has to be known, since the buffer below is allocated from it.
    if (zip_stat_index(m_archive.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0
        || !(stat.valid & ZIP_STAT_SIZE))
        return Failed(name, "unreadable entry");
    if (stat.size > static_cast<zip_uint64_t>(kMaxEntryBytes))
        return Failed(name, "entry too large");
    // Deflate inflates at most about 1032 times; a larger declared size is a lie.
    if ((stat.valid & ZIP_STAT_COMP_SIZE) && stat.size / kMaxInflateRatio > stat.comp_size + 1)
        return Failed(name, "damaged entry");
    zip_file_t* file = zip_fopen_index(m_archive.get(), static_cast<zip_uint64_t>(index), 0);
    if (!file)
        return Failed(name, "cannot open entry");
    QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    zip_int64_t done = 0;
    // zip_fread may return less than asked, so reading goes on until the buffer is full or a read
    // returns zero or an error.
    while (done < bytes.size()) {
        const zip_int64_t n
            = zip_fread(file, bytes.data() + done, static_cast<zip_uint64_t>(bytes.size() - done));
        if (n <= 0)
            break;
        done += n;
    }
    // The declared size bounds what is inflated: a longer entry is damaged, not read on.
    char extra = 0;
    // The one-byte probe runs only after a full read, to find data past the declared size.
    const bool longer = done == bytes.size() && zip_fread(file, &extra, 1) > 0;
    zip_fclose(file);
    if (done != bytes.size() || longer)
        return Failed(name, "damaged entry");
    return Result<QByteArray>::Ok(std::move(bytes));
}

} // namespace ledrook
