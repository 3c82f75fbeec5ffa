/*
 * Reads the active sheet of an XLSX package held in memory into SheetCells. ReadXlsxSheet opens
 * the ZIP archive and hands it to XlsxPackage, whose Read first runs ReadWorkbook. The package
 * relationships name the workbook part, that part gives the sheet ids and the active tab, and the
 * workbook's own relationships map the chosen id to the sheet part's path. ReadWorkbook also sets
 * the date system and loads the shared strings and styles, so both are in place before
 * XlsxSheetParser reads the sheet with them. Any failing step ends the read with its message.
 */
#include "reading/workbook/XlsxReader.h"

#include "reading/workbook/CellFormats.h"
#include "reading/workbook/XlsxParts.h"
#include "reading/workbook/XlsxSheetParser.h"
#include "reading/workbook/ZipArchive.h"

#include <algorithm>
#include <functional>

namespace ledrook {

namespace {

// The pointer points into `relationships` and is valid only while that vector lives; with
// duplicates the first match wins, and nullptr means none matched.
const XlsxRelationship* FindRelationship(const std::vector<XlsxRelationship>& relationships,
    const std::function<bool(const XlsxRelationship&)>& match)
{
    const auto it = std::find_if(relationships.begin(), relationships.end(), match);
    return it != relationships.end() ? &*it : nullptr;
}

// Matches on the last segment of the type URI, so any namespace variant of the same kind is
// accepted.
const XlsxRelationship* OfKind(const std::vector<XlsxRelationship>& relationships, QStringView kind)
{
    return FindRelationship(
        relationships, [kind](const XlsxRelationship& r) { return IsRelationshipOfKind(r.type, kind); });
}

/// The workbook part named by the package relationships, or its usual place.
Result<QString> WorkbookPartPath(const ZipArchive& archive)
{
    // Asks for the relationships of an empty part path, the package's own; a package without them
    // gives an empty list and so the usual path below.
    const auto relationships = ReadRelationships(archive, QString());
    if (!relationships)
        return Result<QString>::Fail(relationships.message());
    const XlsxRelationship* office = OfKind(relationships.value(), u"officeDocument");
    // The target is used as given, already an archive path as ReadRelationships hands it out.
    return Result<QString>::Ok(office ? office->target : QStringLiteral("xl/workbook.xml"));
}

/// A part by its relationship, or at its usual place; an absent part reads as empty.
Result<QByteArray> OptionalPart(const ZipArchive& archive, const std::vector<XlsxRelationship>& relationships,
    QStringView kind, const QString& usualPath)
{
    // A relationship wins over the usual path; the archive lookup ignores case.
    const XlsxRelationship* relationship = OfKind(relationships, kind);
    const QString path = relationship ? relationship->target : usualPath;
    // An existing but empty part also comes back empty, and callers treat it the same as a missing
    // one.
    if (!archive.Contains(path))
        return Result<QByteArray>::Ok(QByteArray());
    return ReadXmlPart(archive, path);
}

// Borrows the archive, which must outlive it; the shared strings and formats it fills are handed
// by reference to the sheet parser.
class XlsxPackage {
public:
    explicit XlsxPackage(const ZipArchive& archive)
        : m_archive(archive)
    {
    }
    Status Read(SheetCells& cells);

private:
    Status ReadWorkbook(QString& sheetPath);
    Status ReadSharedParts(const std::vector<XlsxRelationship>& relationships);

    const ZipArchive& m_archive;
    CellFormats m_formats;
    std::vector<QString> m_sharedStrings;
};

Status XlsxPackage::ReadSharedParts(const std::vector<XlsxRelationship>& relationships)
{
    const Result<QByteArray> strings
        = OptionalPart(m_archive, relationships, u"sharedStrings", QStringLiteral("xl/sharedStrings.xml"));
    if (!strings)
        return Status::Fail(strings.message());
    // Without a shared strings part the list stays empty, so every "s" cell reads as blank text.
    if (!strings.value().isEmpty()) {
        Result<std::vector<QString>> parsed = ParseSharedStrings(strings.value());
        if (!parsed)
            return Status::Fail(parsed.message());
        m_sharedStrings = std::move(parsed).value();
    }
    const Result<QByteArray> styles
        = OptionalPart(m_archive, relationships, u"styles", QStringLiteral("xl/styles.xml"));
    if (!styles)
        return Status::Fail(styles.message());
    // ParseStyles adds to m_formats, which already carries the date system set by ReadWorkbook.
    return styles.value().isEmpty() ? Status::Ok() : ParseStyles(styles.value(), m_formats);
}

Status XlsxPackage::ReadWorkbook(QString& sheetPath)
{
    const Result<QString> workbookPath = WorkbookPartPath(m_archive);
    if (!workbookPath)
        return Status::Fail(workbookPath.message());
    const Result<QByteArray> xml = ReadXmlPart(m_archive, workbookPath.value());
    if (!xml)
        return Status::Fail(xml.message());
    const Result<XlsxWorkbook> workbook = ParseWorkbookPart(xml.value());
    if (!workbook)
        return Status::Fail(workbook.message());
    // The workbook part's relationships serve twice: to find the active sheet and to find the
    // shared strings and styles parts.
    const auto relationships = ReadRelationships(m_archive, workbookPath.value());
    if (!relationships)
        return Status::Fail(relationships.message());
    const std::vector<QString>& sheetIds = workbook.value().sheetIds;
    if (sheetIds.empty())
        return Status::Fail(QStringLiteral("the workbook has no sheets"));
    const int activeTab = workbook.value().activeTab;
    // A negative or too large active tab falls back to the first sheet: activeTab 5 with 3 sheets
    // picks index 0.
    const QString& sheetId
        = sheetIds[activeTab >= 0 && static_cast<std::size_t>(activeTab) < sheetIds.size() ? activeTab : 0];
    const XlsxRelationship* sheet = FindRelationship(
        relationships.value(), [&sheetId](const XlsxRelationship& r) { return r.id == sheetId; });
    if (!sheet)
        return Status::Fail(QStringLiteral("the active sheet has no part"));
    sheetPath = sheet->target;
    // Set before the sheet is parsed, since "d" cells convert their ISO dates with this date
    // system.
    m_formats.SetDate1904(workbook.value().date1904);
    return ReadSharedParts(relationships.value());
}

Status XlsxPackage::Read(SheetCells& cells)
{
    QString sheetPath;
    const Status status = ReadWorkbook(sheetPath);
    if (!status)
        return status;
    const Result<QByteArray> xml = ReadXmlPart(m_archive, sheetPath);
    if (!xml)
        return Status::Fail(xml.message());
    // The parser keeps references to m_sharedStrings and m_formats; it is a temporary, so both
    // outlive it.
    return XlsxSheetParser(m_sharedStrings, m_formats, cells).Parse(xml.value());
}

} // namespace

// The archive reads straight from `file` without a copy; it lives only inside this call, so `file`
// outlives it.
Result<SheetCells> ReadXlsxSheet(const QByteArray& file)
{
    const Result<ZipArchive> archive = ZipArchive::Open(file);
    if (!archive)
        return Result<SheetCells>::Fail(archive.message());
    SheetCells cells;
    const Status status = XlsxPackage(archive.value()).Read(cells);
    if (!status)
        return Result<SheetCells>::Fail(status.message());
    return Result<SheetCells>::Ok(std::move(cells));
}

} // namespace ledrook
