#pragma once

// The parts of an XLSX package around the sheet data: relationships, the workbook part,
// shared strings and styles.

#include "reading/workbook/CellFormats.h"
#include "reading/workbook/ZipArchive.h"

#include "common/Result.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <vector>

namespace ledrook {

struct XlsxRelationship {
    QString id;
    QString type; // the relationship type URI; compare its last segment
    QString target; // the archive path of the target part
};

/// Whether a relationship type URI ends in "/" + kind ("worksheet", "styles", ...).
bool IsRelationshipOfKind(const QString& type, QStringView kind);

/// An archive path for a relationship target given relative to `baseDir` ("xl/") or as an
/// absolute package path ("/xl/worksheets/sheet1.xml"); "." and ".." segments are resolved.
QString ResolvePartPath(const QString& baseDir, const QString& target);

/// An XML part of the archive, refused when its nesting or attributes are beyond what a
/// workbook needs.
Result<QByteArray> ReadXmlPart(const ZipArchive& archive, const QString& path);

/// The relationships of a part ("xl/workbook.xml" -> "xl/_rels/workbook.xml.rels"); none
/// when the part has no relationships file.
Result<std::vector<XlsxRelationship>> ReadRelationships(const ZipArchive& archive, const QString& partPath);

struct XlsxWorkbook {
    /// Relationship ids of the sheets in tab order.
    std::vector<QString> sheetIds;
    int activeTab = 0;
    bool date1904 = false;
};
Result<XlsxWorkbook> ParseWorkbookPart(const QByteArray& xml);

Result<std::vector<QString>> ParseSharedStrings(const QByteArray& xml);
/// Adds the numFmts and cellXfs of a styles part to `formats`.
Status ParseStyles(const QByteArray& xml, CellFormats& formats);

/// Reads a large part through a device, so that the reader decodes it a piece at a time
/// rather than the whole part into one text at once.
class ChunkedXmlReader {
public:
    explicit ChunkedXmlReader(const QByteArray& xml)
    {
        m_buffer.setData(xml); // shared, not copied
        m_buffer.open(QIODevice::ReadOnly);
        m_reader.setDevice(&m_buffer);
    }
    QXmlStreamReader& Reader() { return m_reader; }

private:
    QBuffer m_buffer;
    QXmlStreamReader m_reader;
};

/// The text of a string item (<si>, <is>) at its start element: the <t> texts of its runs,
/// without phonetic runs, with "_xHHHH_" escapes decoded. Leaves the reader at its end.
QString ReadStringItem(QXmlStreamReader& reader);
/// Decodes the "_xHHHH_" escapes of a text ("_x000D_" is a CR).
QString DecodeXmlEscapes(const QString& text);

} // namespace ledrook
