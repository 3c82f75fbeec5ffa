#include "reading/workbook/CompoundFile.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-utils.h>

#include <QByteArrayView>
#include <QString>

#include <dlfcn.h>

#include <memory>

namespace ledrook {

namespace {

// Larger streams are refused rather than read into memory.
constexpr gsf_off_t kMaxStreamBytes = gsf_off_t(512) * 1024 * 1024;

/// The compound-file library and the few calls made to it, opened on first use.
struct GsfLibrary {
    decltype(&gsf_init) init = nullptr;
    decltype(&gsf_input_memory_new) inputMemoryNew = nullptr;
    decltype(&gsf_infile_msole_new) infileMsoleNew = nullptr;
    decltype(&gsf_infile_num_children) infileNumChildren = nullptr;
    decltype(&gsf_infile_name_by_index) infileNameByIndex = nullptr;
    decltype(&gsf_infile_child_by_index) infileChildByIndex = nullptr;
    decltype(&gsf_input_size) inputSize = nullptr;
    decltype(&gsf_input_read) inputRead = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;
    decltype(&g_log_set_handler) logSetHandler = nullptr;
    decltype(&g_error_free) errorFree = nullptr;
    /// Empty when every call was found.
    QString failure;
};

template <typename Function> bool Resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

/// The container library reports a damaged file by logging assertion failures on stderr; the
/// reader says so itself, in words a user understands.
void DropContainerLibraryMessages(const gchar*, GLogLevelFlags, const gchar*, gpointer)
{
}

GsfLibrary OpenGsf()
{
    GsfLibrary gsf;
    void* library = dlopen(LEDROOK_GSF_SONAME, RTLD_NOW | RTLD_LOCAL);
    const bool complete = library && Resolve(library, "gsf_init", gsf.init)
        && Resolve(library, "gsf_input_memory_new", gsf.inputMemoryNew)
        && Resolve(library, "gsf_infile_msole_new", gsf.infileMsoleNew)
        && Resolve(library, "gsf_infile_num_children", gsf.infileNumChildren)
        && Resolve(library, "gsf_infile_name_by_index", gsf.infileNameByIndex)
        && Resolve(library, "gsf_infile_child_by_index", gsf.infileChildByIndex)
        && Resolve(library, "gsf_input_size", gsf.inputSize) && Resolve(library, "gsf_input_read", gsf.inputRead)
        && Resolve(library, "g_object_unref", gsf.objectUnref)
        && Resolve(library, "g_log_set_handler", gsf.logSetHandler)
        && Resolve(library, "g_error_free", gsf.errorFree);
    if (!complete) {
        gsf.failure = QStringLiteral("XLS workbooks need the library %1, which cannot be loaded: %2")
                          .arg(QStringLiteral(LEDROOK_GSF_SONAME), QString::fromLocal8Bit(dlerror()));
        return gsf;
    }
    gsf.init();
    for (const char* domain : { "libgsf", "libgsf:msole", "libgsf:zip" })
        gsf.logSetHandler(domain, GLogLevelFlags(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION),
            DropContainerLibraryMessages, nullptr);
    return gsf;
}

const GsfLibrary& Gsf()
{
    static const GsfLibrary gsf = OpenGsf();
    return gsf;
}

struct GObjectUnref {
    void operator()(gpointer object) const
    {
        if (object)
            Gsf().objectUnref(object);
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
    const GsfLibrary& gsf = Gsf();
    for (int i = 0; i < gsf.infileNumChildren(root); ++i) {
        const char* name = gsf.infileNameByIndex(root, i);
        if (!name)
            continue;
        if (SameAsciiNameIgnoringCase(name, "Workbook") && workbookIndex < 0)
            workbookIndex = i;
        else if (SameAsciiNameIgnoringCase(name, "Book") && bookIndex < 0)
            bookIndex = i;
    }
    book = workbookIndex < 0;
    const int index = workbookIndex >= 0 ? workbookIndex : bookIndex;
    return GsfPtr<GsfInput>(index >= 0 ? gsf.infileChildByIndex(root, index) : nullptr);
}

} // namespace

bool HasCompoundFileSignature(const QByteArray& bytes)
{
    static const QByteArray signature = QByteArray::fromHex("d0cf11e0a1b11ae1");
    return bytes.startsWith(signature);
}

Result<WorkbookStream> ReadWorkbookStream(const QByteArray& file)
{
    const GsfLibrary& gsf = Gsf();
    if (!gsf.failure.isEmpty())
        return Result<WorkbookStream>::Fail(gsf.failure);
    GsfPtr<GsfInput> input(gsf.inputMemoryNew(
        reinterpret_cast<const guint8*>(file.constData()), static_cast<gsf_off_t>(file.size()), FALSE));
    if (!input)
        return Result<WorkbookStream>::Fail(QStringLiteral("cannot read the file"));
    GError* error = nullptr;
    GsfPtr<GsfInfile> root(gsf.infileMsoleNew(input.get(), &error));
    if (error)
        gsf.errorFree(error);
    if (!root)
        return Result<WorkbookStream>::Fail(QStringLiteral("damaged compound file"));
    WorkbookStream stream;
    GsfPtr<GsfInput> child = FindStream(root.get(), stream.book);
    if (!child)
        return Result<WorkbookStream>::Fail(QStringLiteral("no workbook stream in the compound file"));
    const gsf_off_t size = gsf.inputSize(child.get());
    // Stream data lives in the file's own sectors, so it cannot be longer than the file.
    if (size < 0 || size > kMaxStreamBytes || size > file.size())
        return Result<WorkbookStream>::Fail(QStringLiteral("workbook stream too large"));
    stream.bytes.resize(static_cast<qsizetype>(size));
    if (size > 0
        && !gsf.inputRead(
            child.get(), static_cast<size_t>(size), reinterpret_cast<guint8*>(stream.bytes.data())))
        return Result<WorkbookStream>::Fail(QStringLiteral("damaged workbook stream"));
    return Result<WorkbookStream>::Ok(std::move(stream));
}

} // namespace ledrook
