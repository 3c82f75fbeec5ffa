/*
 * Moves CSV settings between a TCSVConfig and profile lines of the form key=value, driven by the
 * ConfigFields table. Each entry gives its key, an optional fallback key, whether it is written
 * and which part of the config it fills. Reading resets the config and then applies every entry,
 * while writing rebuilds the lines from scratch. Split fields are reached by a 1-based index
 * through a table of member pointers, and the file helpers only load or save the lines.
 */
#include "reading/CSVConfig.h"

#include "common/DelphiString.h"
#include "common/RegionalSettings.h"
#include "common/StringLists.h"
#include "common/TextFile.h"
#include "reading/ConfigFields.h"
#include "reading/DateHelper.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ledrook {

namespace {

// Index split - 1 picks the member, so this order must follow the split numbers; the static_assert
// ties the length to kSplitFieldCount.
constexpr std::array kSplitFields { &TCSVConfig::Split1Field, &TCSVConfig::Split2Field,
    &TCSVConfig::Split3Field, &TCSVConfig::Split4Field, &TCSVConfig::Split5Field, &TCSVConfig::Split6Field,
    &TCSVConfig::Split7Field, &TCSVConfig::Split8Field };
static_assert(kSplitFields.size() == kSplitFieldCount);

void ReadProfileValue(const TConfigField& key, const QString& value, TCSVConfig& conf)
{
    switch (key.part) {
    case ConfigPart::Column:
    case ConfigPart::Output:
        conf.*key.field = value;
        break;
    case ConfigPart::HasHeader:
        conf.CHasHeader = value == u"1";
        break;
    case ConfigPart::StartLine:
        // A missing or non-numeric value gives 1, and 0 or a negative number is raised to 1.
        conf.StartLine = std::max(StrToIntDef(value, 1), 1);
        break;
    case ConfigPart::FieldSeparator:
        // An empty value keeps the separator set by the reset; only the first character of a
        // longer value is used.
        if (!value.isEmpty())
            conf.CFieldSeparator = value.front();
        break;
    }
}

QString ProfileValueOf(const TConfigField& key, const TCSVConfig& conf)
{
    switch (key.part) {
    case ConfigPart::Column:
    case ConfigPart::Output:
        return conf.*key.field;
    case ConfigPart::HasHeader:
        return conf.CHasHeader ? QStringLiteral("1") : QStringLiteral("0");
    case ConfigPart::StartLine:
        return IntToStr(conf.StartLine);
    case ConfigPart::FieldSeparator:
        return QString(conf.CFieldSeparator);
    }
    return QString();
}

} // namespace

QString& SplitField(TCSVConfig& conf, int split)
{
    Q_ASSERT(split >= 1 && split <= kSplitFieldCount);
    return conf.*kSplitFields[static_cast<size_t>(split - 1)];
}

const QString& SplitField(const TCSVConfig& conf, int split)
{
    Q_ASSERT(split >= 1 && split <= kSplitFieldCount);
    return conf.*kSplitFields[static_cast<size_t>(split - 1)];
}

void ResetConfig(TCSVConfig& conf)
{
    conf = TCSVConfig();
    conf.CFieldSeparator = Regional().listSeparator;
    conf.CDateFormat = TDateHelper::GetCurrentDateFormat();
}

void ResetConfigKeepFormat(const TCSVConfig& source, TCSVConfig& target)
{
    // These are copied to locals before the reset, so source and target may be the same object
    // without losing these four values.
    const int startLine = source.StartLine;
    const QChar separator = source.CFieldSeparator;
    const bool hasHeader = source.CHasHeader;
    QString dateFormat = source.CDateFormat;
    ResetConfig(target);
    target.StartLine = startLine;
    target.CFieldSeparator = separator;
    target.CHasHeader = hasHeader;
    target.CDateFormat = std::move(dateFormat);
}

void ReadProfile(const QStringList& lines, TCSVConfig& conf)
{
    ResetConfig(conf);
    for (const TConfigField& key : ConfigFields()) {
        QString value = ValueOfName(lines, QStringView(key.key));
        // A key absent from the lines gives an empty value, which then tries the fallback key
        // before being applied.
        if (value.isEmpty() && key.readFallback)
            value = ValueOfName(lines, QStringView(key.readFallback));
        ReadProfileValue(key, value, conf);
    }
}

void WriteProfile(const TCSVConfig& conf, QStringList& lines)
{
    lines.clear();
    for (const TConfigField& key : ConfigFields()) {
        const QString value = ProfileValueOf(key, conf);
        // Empty values are left out, and reading treats a missing key as an empty value, so such
        // fields read back the same.
        if (key.written && !value.isEmpty())
            lines.append(QStringView(key.key).toString() + u'=' + value);
    }
}

Result<QStringList> ReadProfileFile(const QString& fileName)
{
    Result<QByteArray> bytes = ReadFileBytes(fileName);
    if (!bytes)
        return Result<QStringList>::Fail(bytes.message());
    return Result<QStringList>::Ok(SplitLines(DecodeWithByteOrderMark(bytes.value())));
}

Status WriteProfileFile(const QString& fileName, const QStringList& lines)
{
    return SaveAnsiTextFile(fileName, lines);
}

} // namespace ledrook
