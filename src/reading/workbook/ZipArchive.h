#pragma once

// Read-only access to the entries of a ZIP archive held in memory.

#include "common/Result.h"
#include "reading/workbook/WorkbookLimits.h"

#include <QByteArray>
#include <QString>

#include <memory>

struct zip;

namespace ledrook {

class ZipArchive {
public:
    /// Entries larger than this, as declared or as inflated, are refused (zip bombs).
    static constexpr qint64 kMaxEntryBytes = workbook_limits::kMaxPartBytes;

    ZipArchive() = default;
    /// Opens an archive over bytes that must outlive it.
    static Result<ZipArchive> Open(const QByteArray& bytes);

    bool Contains(const QString& name) const;
    /// The inflated bytes of an entry, its name compared without regard to case.
    Result<QByteArray> Read(const QString& name) const;

private:
    struct Discard {
        void operator()(zip* archive) const;
    };
    std::unique_ptr<zip, Discard> m_archive;
};

} // namespace ledrook
