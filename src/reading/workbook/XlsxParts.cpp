/*
 * Helps read an XLSX package. It parses relationship files and resolves their targets to archive
 * paths, reads XML parts through a bounds check, and parses the workbook, shared-string and styles
 * parts. The workbook part gives the sheets' relationship ids in order, the first view's active
 * tab and the date system. Shared strings come out in table order, with escapes decoded and the
 * workbook limits enforced, and ParseStyles passes number formats and the style list to
 * CellFormats. Each parser fails when the XML reader reports malformed XML.
 */
#include "reading/workbook/XlsxParts.h"

#include "reading/workbook/WorkbookLimits.h"
#include "reading/workbook/XmlBounds.h"

#include <QXmlStreamAttributes>

namespace ledrook {

namespace {

template <typename T> Result<T> DamagedXml(const char* part)
{
    return Result<T>::Fail(QStringLiteral("damaged XML in the ") + QLatin1StringView(part));
}

// A missing or empty value counts as false; "true" matches in any case.
bool IsTrue(QStringView value)
{
    return value == u"1" || value.compare(u"true", Qt::CaseInsensitive) == 0;
}

/// The r:id attribute: an "id" in the relationships namespace, whatever its prefix.
QString RelationshipId(const QXmlStreamAttributes& attributes)
{
    // Matches only by local name and a non-empty namespace, so the first namespaced "id" wins; the
    // result is empty when there is none.
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty())
            return attribute.value().toString();
    }
    return QString();
}

int IntAttribute(const QXmlStreamAttributes& attributes, QLatin1String name, int fallback)
{
    // A missing or non-numeric attribute gives the fallback.
    bool ok = false;
    const int value = attributes.value(name).toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

bool IsRelationshipOfKind(const QString& type, QStringView kind)
{
    // Example: ".../relationships/worksheet" is of kind "worksheet", while ".../xworksheet" and a
    // bare "worksheet" are not.
    return type.endsWith(kind, Qt::CaseInsensitive) && type.size() > kind.size()
        && type[type.size() - kind.size() - 1] == u'/';
}

QString ResolvePartPath(const QString& baseDir, const QString& target)
{
    // A leading slash means a path from the archive root; the result itself has no leading slash.
    const QString joined = target.startsWith(u'/') ? target.mid(1) : baseDir + target;
    QStringList parts;
    for (const QString& segment : joined.split(u'/', Qt::SkipEmptyParts)) {
        // A ".." with nothing left to remove is dropped, so the result never climbs above the
        // root, and "." and empty segments vanish. Example: base "xl/" with target
        // "../docProps/app.xml" gives "docProps/app.xml".
        if (segment == u"..") {
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (segment != u".") {
            parts.append(segment);
        }
    }
    return parts.join(u'/');
}

Result<QByteArray> ReadXmlPart(const ZipArchive& archive, const QString& path)
{
    Result<QByteArray> xml = archive.Read(path);
    if (!xml)
        return xml;
    // The bytes are checked before any caller parses them, and a failing check fails the read with
    // its message.
    const Status bounds = CheckXmlBounds(xml.value());
    if (!bounds)
        return Result<QByteArray>::Fail(bounds.message());
    return xml;
}

Result<std::vector<XlsxRelationship>> ReadRelationships(const ZipArchive& archive, const QString& partPath)
{
    using Relationships = std::vector<XlsxRelationship>;
    // Example: "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". For a path without a slash,
    // slash is -1, so the base is empty and the file is "_rels/<name>.rels".
    const qsizetype slash = partPath.lastIndexOf(u'/');
    const QString baseDir = partPath.left(slash + 1);
    const QString relsPath
        = baseDir + QStringLiteral("_rels/") + partPath.mid(slash + 1) + QStringLiteral(".rels");
    // A part without a relationships file is not an error.
    if (!archive.Contains(relsPath))
        return Result<Relationships>::Ok({});
    const Result<QByteArray> xml = ReadXmlPart(archive, relsPath);
    if (!xml)
        return Result<Relationships>::Fail(xml.message());
    Relationships relationships;
    QXmlStreamReader reader(xml.value());
    while (!reader.atEnd()) {
        // Only Relationship start elements are read; every other token is passed over.
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != u"Relationship")
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        // External targets point outside the package, so they get no archive path.
        if (attributes.value(QLatin1String("TargetMode")).compare(u"External", Qt::CaseInsensitive) == 0)
            continue;
        // Targets are resolved against the directory of the part that the relationships belong to.
        relationships.push_back(XlsxRelationship { attributes.value(QLatin1String("Id")).toString(),
            attributes.value(QLatin1String("Type")).toString(),
            ResolvePartPath(baseDir, attributes.value(QLatin1String("Target")).toString()) });
    }
    if (reader.hasError())
        return DamagedXml<Relationships>("relationships");
    return Result<Relationships>::Ok(std::move(relationships));
}

Result<XlsxWorkbook> ParseWorkbookPart(const QByteArray& xml)
{
    XlsxWorkbook workbook;
    bool seenView = false;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.name() == u"sheet") {
            // One entry per sheet in document order, empty when the sheet has no namespaced id, so
            // the active tab indexes this list.
            workbook.sheetIds.push_back(RelationshipId(attributes));
        } else if (reader.name() == u"workbookView" && !seenView) {
            seenView = true;
            workbook.activeTab = IntAttribute(attributes, QLatin1String("activeTab"), 0);
        } else if (reader.name() == u"workbookPr") {
            // Each workbookPr overwrites the flag, and a missing attribute means the 1900 system.
            workbook.date1904 = IsTrue(attributes.value(QLatin1String("date1904")));
        }
    }
    if (reader.hasError())
        return DamagedXml<XlsxWorkbook>("workbook part");
    return Result<XlsxWorkbook>::Ok(std::move(workbook));
}

QString DecodeXmlEscapes(const QString& text)
{
    // Text without "_x" is returned as it is.
    if (!text.contains(u"_x"))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool ok = false;
        // Needs all seven characters of "_xHHHH_". "_x000D_" becomes a carriage return, while
        // "_xZZZZ_" fails the hex parse and is copied unchanged.
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            const ushort code = QStringView(text).mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                // Together with the loop's ++i, this steps past all seven characters.
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

QString ReadStringItem(QXmlStreamReader& reader)
{
    QString text;
    // The reader stands on the <si> start; depth counts the elements open inside it, and the loop
    // ends at the matching end.
    int depth = 1;
    while (depth > 0 && !reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (reader.name() == u"rPh") {
                // Phonetic runs are skipped whole, end element included, so their text is left
                // out.
                reader.skipCurrentElement();
            } else if (reader.name() == u"t") {
                // readElementText consumes the end of t, so depth does not change for it; text
                // inside runs is gathered the same way one level deeper.
                text += reader.readElementText(QXmlStreamReader::IncludeChildElements);
            } else {
                ++depth;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // Escapes are decoded after all runs are joined, so one escape split across two runs is still
    // decoded.
    return DecodeXmlEscapes(text);
}

Result<std::vector<QString>> ParseSharedStrings(const QByteArray& xml)
{
    std::vector<QString> strings;
    qint64 characters = 0;
    ChunkedXmlReader chunked(xml);
    QXmlStreamReader& reader = chunked.Reader();
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != u"si")
            continue;
        strings.push_back(ReadStringItem(reader));
        characters += strings.back().size();
        // Limits are checked after each string, so an oversized table fails as soon as it passes
        // them, without the rest being parsed.
        if (strings.back().size() > workbook_limits::kMaxCellChars
            || static_cast<qint64>(strings.size()) > workbook_limits::kMaxCells
            || characters > workbook_limits::kMaxTextChars)
            return Result<std::vector<QString>>::Fail(QStringLiteral("more shared text than a statement can hold"));
    }
    if (reader.hasError())
        return DamagedXml<std::vector<QString>>("shared strings");
    return Result<std::vector<QString>>::Ok(std::move(strings));
}

Status ParseStyles(const QByteArray& xml, CellFormats& formats)
{
    // numFmt also appears in differential formats (dxfs) and xf in cellStyleXfs: only the
    // ones inside numFmts and cellXfs count.
    QStringView section;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement
            && (reader.name() == u"numFmts" || reader.name() == u"cellXfs")) {
            section = QStringView();
        } else if (token == QXmlStreamReader::StartElement) {
            const QStringView name = reader.name();
            const QXmlStreamAttributes attributes = reader.attributes();
            // section holds the name of the enclosing list while inside numFmts or cellXfs and is
            // empty elsewhere, so numFmt and xf elements outside them are ignored. A numFmt
            // without a numeric id is passed as -1, and an xf without one as format 0.
            if (name == u"numFmts")
                section = u"numFmts";
            else if (name == u"cellXfs")
                section = u"cellXfs";
            else if (name == u"numFmt" && section == u"numFmts")
                formats.AddFormatCode(IntAttribute(attributes, QLatin1String("numFmtId"), -1),
                    attributes.value(QLatin1String("formatCode")).toString());
            else if (name == u"xf" && section == u"cellXfs")
                formats.AddCellStyle(IntAttribute(attributes, QLatin1String("numFmtId"), 0));
        }
    }
    if (reader.hasError())
        return Status::Fail(QStringLiteral("damaged XML in the styles"));
    return Status::Ok();
}

} // namespace ledrook
