/*
 * Unpacks an update from a zip archive held in memory, using libzip with a consistency check.
 * FindEntries picks out the one program entry and the entries under the library folder, checks
 * their names and confirms that each required library is present. ReadEntry then reads every
 * chosen entry, and ExtractUpdateFiles passes it the bytes still left of a single shared budget.
 * The result lists the program first, followed by the libraries in archive order. Any failure
 * returns one message and no files.
 */
#include "services/UpdateArchive.h"

#include "common/DelphiString.h"

#include <QSet>

#include <zip.h>

#include <memory>
#include <optional>

namespace ledrook {

namespace {

struct ArchiveCloser {
    // zip_discard closes the archive without writing anything back, which fits an archive opened
    // read-only.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

/// Where an entry of the archive goes.
struct EntryPlace {
    // The entry's position in the archive, which ReadEntry later uses to stat and open it.
    zip_uint64_t index = 0;
    UpdateFile::Place place = UpdateFile::Place::Program;
    QString name;
};

/// "C:\Apps\Ledrook" and "/ledrook" both name "ledrook" at the top of the archive.
QString NormalizedEntryName(const char* raw)
{
    // Backslashes become slashes first, so the drive and leading-slash steps see one separator.
    // For example, "C:\lib\a.dll" becomes "lib/a.dll".
    QString name = QString::fromUtf8(raw).replace(u'\\', u'/');
    if (name.size() >= 2 && IsAsciiLetter(name[0]) && name[1] == u':')
        name.remove(0, 2);
    while (name.startsWith(u'/'))
        name.remove(0, 1);
    return name;
}

/// A name that stays in the library folder and is none of the installer's own hidden files.
bool IsPlainFileName(const QString& name)
{
    // A slash would place the file in a subfolder, and a leading dot also rules out "." and "..".
    if (name.isEmpty() || name.startsWith(u'.') || name.contains(u'/'))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

Result<QList<EntryPlace>> FindEntries(zip_t* archive)
{
    using Fail = Result<QList<EntryPlace>>;
    const QString program = QString::fromUtf16(kUpdateExecutableName);
    const QString libraries = QString::fromUtf16(kUpdateLibraryFolder);
    // Slot 0 is held for the program, so the program comes first whatever its position in the
    // archive.
    QList<EntryPlace> places { EntryPlace {} };
    bool programFound = false;
    QSet<QString> names;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
        // An unnamed entry gets an empty name, matches neither branch and is skipped, like every
        // other entry outside the program and the library folder.
        const QString name = raw ? NormalizedEntryName(raw) : QString();
        if (SameText(name, program)) {
            if (programFound)
                return Fail::Fail(QStringLiteral("the update archive holds %1 twice").arg(program));
            places[0] = EntryPlace { index, UpdateFile::Place::Program, program };
            programFound = true;
        } else if (name.size() > libraries.size() && SameText(name.left(libraries.size()), libraries)) {
            const QString file = name.mid(libraries.size());
            if (!IsPlainFileName(file))
                return Fail::Fail(QStringLiteral("the update archive holds an unusable name: %1").arg(name));
            if (names.contains(file))
                return Fail::Fail(QStringLiteral("the update archive holds %1 twice").arg(name));
            names.insert(file);
            places.append(EntryPlace { index, UpdateFile::Place::Library, file });
        }
    }
    if (!programFound)
        return Fail::Fail(QStringLiteral("the update archive does not hold ") + program);
    // Only the required names are checked as present; extra library files are kept as well.
    for (const char16_t* required : kUpdateLibraryNames) {
        if (!names.contains(QString::fromUtf16(required)))
            return Fail::Fail(QStringLiteral("the update archive does not hold ") + libraries
                + QString::fromUtf16(required));
    }
    return Result<QList<EntryPlace>>::Ok(std::move(places));
}

/// The bytes of entry `index`, at most `budget` of them.
Result<QByteArray> ReadEntry(zip_t* archive, zip_uint64_t index, qint64 budget)
{
    using Fail = Result<QByteArray>;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)
        || !(stat.valid & ZIP_STAT_COMP_METHOD))
        return Fail::Fail(QStringLiteral("the update archive is damaged"));
    if (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE)
        return Fail::Fail(QStringLiteral("the update archive uses an unknown compression"));
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
        return Fail::Fail(QStringLiteral("the update archive is encrypted"));
    // The size is checked against the budget before any memory is allocated, so an inflated size
    // in the header is refused without a large buffer.
    if (stat.size > static_cast<zip_uint64_t>(budget))
        return Fail::Fail(QStringLiteral("the update archive's files are too large"));

    Entry entry(zip_fopen_index(archive, index, 0));
    if (!entry)
        return Fail::Fail(QStringLiteral("the update archive is damaged"));
    QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    // An entry's data may run past its stated size. Reading one more byte, and requiring it to
    // yield 0, catches a longer entry that a single read alone would miss.
    const zip_int64_t read = zip_fread(entry.get(), bytes.data(), stat.size);
    char beyond = 0;
    // The announced size is checked against what the entry really yields, its checksum included.
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size || zip_fread(entry.get(), &beyond, 1) != 0)
        return Fail::Fail(QStringLiteral("the update archive is damaged"));
    return Result<QByteArray>::Ok(std::move(bytes));
}

} // namespace

Result<QList<UpdateFile>> ExtractUpdateFiles(const QByteArray& archiveBytes, qint64 maxBytes)
{
    using Fail = Result<QList<UpdateFile>>;
    zip_error_t error;
    zip_error_init(&error);
    // The last argument 0 means the source does not own the bytes, and archiveBytes outlives both
    // the source and the archive inside this call.
    zip_source_t* source = zip_source_buffer_create(
        archiveBytes.constData(), static_cast<zip_uint64_t>(archiveBytes.size()), 0, &error);
    zip_error_fini(&error);
    if (!source)
        return Fail::Fail(QStringLiteral("the update archive cannot be read"));
    zip_error_init(&error);
    Archive archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    zip_error_fini(&error);
    if (!archive) {
        // When opening fails, the source still belongs to the caller and is freed here. After a
        // successful open, the archive owns it.
        zip_source_free(source);
        return Fail::Fail(QStringLiteral("the update archive cannot be read"));
    }
    const Result<QList<EntryPlace>> places = FindEntries(archive.get());
    if (!places)
        return Fail::Fail(places.message());
    QList<UpdateFile> files;
    qint64 budget = maxBytes;
    for (const EntryPlace& place : places.value()) {
        Result<QByteArray> bytes = ReadEntry(archive.get(), place.index, budget);
        if (!bytes)
            return Fail::Fail(bytes.message());
        // Every entry draws on the same budget. For example, with maxBytes 100 and a 60-byte
        // program, a 50-byte library is refused.
        budget -= bytes.value().size();
        files.append(UpdateFile { place.place, place.name, std::move(bytes).value() });
    }
    return Result<QList<UpdateFile>>::Ok(std::move(files));
}

} // namespace ledrook
