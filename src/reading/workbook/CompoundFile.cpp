#include "reading/workbook/CompoundFile.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-utils.h>

#include <QByteArrayView>
#include <QString>

#include <memory>

namespace ledrook {

namespace {

// Larger streams are refused rather than read into memory.
constexpr gsf_off_t kMaxStreamBytes = gsf_off_t(512) * 1024 * 1024;

/// The container library reports a damaged file by logging assertion failures on stderr; the
/// reader says so itself, in words a user understands.
void DropContainerLibraryMessages(const gchar*, GLogLevelFlags, const gchar*, gpointer)
{
}

/// Readies the compound-file library for use, once per process.
void InitGsf()
{
    static const bool ready = [] {
        gsf_init();
        for (const char* domain : { "libgsf", "libgsf:msole", "libgsf:zip" })
            g_log_set_handler(domain, GLogLevelFlags(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION),
                DropContainerLibraryMessages, nullptr);
        return true;
    }();
    Q_UNUSED(ready);
}

struct GObjectUnref {
    void operator()(gpointer object) const
    {
        if (object)
            g_object_unref(object);
    }
};
template <typename T> using GsfPtr = std::unique_ptr<T, GObjectUnref>;

bool SameAsciiNameIgnoringCase(const char* name, const char* wanted)
{
    return QByteArrayView(name).compare(QByteArrayView(wanted), Qt::CaseInsensitive) == 0;
}

/// The child stream with one of the names, compared without regard to case; the first name
/// is preferred.
GsfPtr<GsfInput> FindStream(GsfInfile* root, bool& book)
{
    int workbookIndex = -1;
    int bookIndex = -1;
    for (int i = 0; i < gsf_infile_num_children(root); ++i) {
        const char* name = gsf_infile_name_by_index(root, i);
        if (!name)
            continue;
        if (SameAsciiNameIgnoringCase(name, "Workbook") && workbookIndex < 0)
            workbookIndex = i;
        else if (SameAsciiNameIgnoringCase(name, "Book") && bookIndex < 0)
            bookIndex = i;
    }
    book = workbookIndex < 0;
    const int index = workbookIndex >= 0 ? workbookIndex : bookIndex;
    return GsfPtr<GsfInput>(index >= 0 ? gsf_infile_child_by_index(root, index) : nullptr);
}

} // namespace

bool HasCompoundFileSignature(const QByteArray& bytes)
{
    static const QByteArray signature = QByteArray::fromHex("d0cf11e0a1b11ae1");
    return bytes.startsWith(signature);
}

Result<WorkbookStream> ReadWorkbookStream(const QByteArray& file)
{
    InitGsf();
    GsfPtr<GsfInput> input(gsf_input_memory_new(
        reinterpret_cast<const guint8*>(file.constData()), static_cast<gsf_off_t>(file.size()), FALSE));
    if (!input)
        return Result<WorkbookStream>::Fail(QStringLiteral("cannot read the file"));
    GError* error = nullptr;
    GsfPtr<GsfInfile> root(gsf_infile_msole_new(input.get(), &error));
    if (error)
        g_error_free(error);
    if (!root)
        return Result<WorkbookStream>::Fail(QStringLiteral("damaged compound file"));
    WorkbookStream stream;
    GsfPtr<GsfInput> child = FindStream(root.get(), stream.book);
    if (!child)
        return Result<WorkbookStream>::Fail(QStringLiteral("no workbook stream in the compound file"));
    const gsf_off_t size = gsf_input_size(child.get());
    // Stream data lives in the file's own sectors, so it cannot be longer than the file.
    if (size < 0 || size > kMaxStreamBytes || size > file.size())
        return Result<WorkbookStream>::Fail(QStringLiteral("workbook stream too large"));
    stream.bytes.resize(static_cast<qsizetype>(size));
    if (size > 0
        && !gsf_input_read(
            child.get(), static_cast<size_t>(size), reinterpret_cast<guint8*>(stream.bytes.data())))
        return Result<WorkbookStream>::Fail(QStringLiteral("damaged workbook stream"));
    return Result<WorkbookStream>::Ok(std::move(stream));
}

} // namespace ledrook
