/*
 * Backs the mapping dialog with plain data: a fixed table of rows whose English caption both finds
 * the layout field the row edits and, with its text id, gives the translated caption shown.
 * Further functions list the column each part reads from, propose a profile name, convert
 * separator names to characters and back, and run the row loader over a copy of the preview lines
 * to learn which lines it accepts.
 */
#include "workspace/CSVMapping.h"

#include "common/TextLookup.h"
#include "reading/ConfigFields.h"
#include "reading/DateHelper.h"
#include "reading/RowLoader.h"

#include <QFileInfo>

namespace ledrook {

const std::vector<TMappingRow>& MappingRows()
{
    // A function-local static, built once on the first call and shared by every caller after.
    static const std::vector<TMappingRow> rows {
        { u"Date", 10019 },
        { u"Memo", 10073 },
        { u"Amount", 10022 },
        { u"Debit", 0 },
        { u"Credit", 0 },
        { u"Name (Payee/r)", 10426 },
        { u"Inv.Item", 0 },
        { u"Doc/Check #", 10062 },
        { u"Account Name", 10018 },
        { u"Category", 10076 },
        { u"Class", 0 },
        { u"TransType", 0 },
        { u"DEBIT/CREDIT", 0 },
        { u"Split 1", 10428 },
        { u"Split 2", 10429 },
        { u"Split 3", 10430 },
        { u"Split 4", 10431 },
        { u"Split 5", 0 },
        { u"Split 6", 0 },
        { u"Split 7", 0 },
        { u"Split 8", 0 },
    };
    return rows;
}

QString MappingRowCaption(const TMappingRow& row)
{
    return TranslatedText(row.textId, QString::fromUtf16(row.caption));
}

const TConfigField& MappingRowField(const TMappingRow& row)
{
    // Each caption in the table must match a field's caption; the assert catches a row that does
    // not.
    const TConfigField* field = ConfigFieldByCaption(QStringView(row.caption));
    Q_ASSERT(field);
    return *field;
}

std::vector<TColumnRole> ColumnRoles(const TCSVConfig& conf)
{
    std::vector<TColumnRole> roles;
    for (const TMappingRow& row : MappingRows()) {
        // A pointer to member: reads the row's column name out of `conf`.
        const QString& column = conf.*(MappingRowField(row).field);
        const QStringView caption(row.caption);
        if (!column.isEmpty() || caption == u"Name (Payee/r)" || caption == u"Category")
            roles.push_back({ MappingRowCaption(row), column });
    }
    return roles;
}

QString ProposeProfileName(const QString& selectedProfile, const QString& profilesFolder)
{
    if (!selectedProfile.isEmpty())
        return selectedProfile;
    // Counts up from 1 to the first free name: with Mapping1.csvmap and Mapping2.csvmap present it
    // returns "Mapping3". The folder is used as a plain prefix, so it has to end with a separator.
    for (int number = 1;; ++number) {
        const QString name = QStringLiteral("Mapping%1").arg(number);
        if (!QFileInfo::exists(profilesFolder + name + QStringLiteral(".csvmap")))
            return name;
    }
}

QStringList MappingSeparatorNames()
{
    return { ",", ";", ":", "|", "[TAB]" };
}

QChar SeparatorForName(const QString& name)
{
    if (name == u"[TAB]")
        return u'\t';
    // An empty name falls back to a comma; any other gives its first character, so "," and ";" map
    // to themselves.
    return name.isEmpty() ? QChar(u',') : name.at(0);
}

QString NameForSeparator(QChar separator)
{
    return separator == u'\t' ? QStringLiteral("[TAB]") : QString(separator);
}

TAcceptedRows AcceptedRows(QStringList& lines, const TCSVConfig& conf)
{
    TAcceptedRows accepted;
    // The preview reads the lines as loading would, without changing how dates are read.
    const bool dotIsSeparator = TDateHelper::IsDotConsideredAsSeparator();
    LoadRows(
        lines, conf, &accepted.names, QString(),
        [&accepted](int line, const QStringList&, const QStringList&, const TCSVConfig&, const QString&) {
            // The handler keeps only each accepted line's index; the row's cells are not needed
            // here.
            accepted.lines.push_back(line);
            return true;
        },
        {}, nullptr);
    TDateHelper::ConsiderDotAsSeparator(dotIsSeparator);
    return accepted;
}

} // namespace ledrook
