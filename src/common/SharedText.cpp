/*
 * Makes QStrings that point into another string's reference-counted storage by building a data
 * pointer on its header. Also tells whether a string's storage is larger than its text.
 */
#include "common/SharedText.h"

#include "common/TextFile.h"

namespace ledrook {

QString SharedPart(const QString& whole, QStringView part)
{
    // Reading the header does not change `whole`; Qt offers it through the mutable pointer only.
    QString::DataPointer& data = const_cast<QString&>(whole).data_ptr();
    QTypedArrayData<char16_t>* header = data.d_ptr();
    if (part.isEmpty() || !header)
        return part.toString();
    const QStringView all(whole);
    Q_ASSERT(part.utf16() >= all.utf16() && part.utf16() + part.size() <= all.utf16() + all.size());
    // The new string holds its own reference to the header, so the storage stays alive after
    // `whole` is gone, until every shared part is released.
    header->ref();
    return QString(QString::DataPointer(header, const_cast<char16_t*>(part.utf16()), part.size()));
}

bool HoldsSpareStorage(const QString& text)
{
    using Header = QTypedArrayData<char16_t>;
    QString::DataPointer& data = const_cast<QString&>(text).data_ptr();
    Header* header = data.d_ptr();
    return header
        && (data.data() != Header::dataStart(header, alignof(QArrayData))
            || header->allocatedCapacity() > data.size);
}

QString WithoutSpareStorage(const QString& text)
{
    return HoldsSpareStorage(text) ? QString(text.constData(), text.size()) : text;
}

void AppendLinesSharing(const QString& text, QStringList& lines)
{
    ForEachLine(text, [&](QStringView line) { lines.append(SharedPart(text, line)); });
}

} // namespace ledrook
