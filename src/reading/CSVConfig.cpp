#include "reading/CSVConfig.h"

#include "common/DelphiString.h"
#include "common/RegionalSettings.h"
#include "common/StringLists.h"
#include "common/TextFile.h"
#include "reading/DateHelper.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ledrook {

namespace {

enum class ProfileValue { Column, HasHeader, StartLine, FieldSeparator };

struct ProfileKey {
    const char16_t* key;
    ProfileValue kind;
    QString TCSVConfig::*column; // for ProfileValue::Column
    bool written;
    const char16_t* readFallback; // read when the key's own value is empty
};

constexpr ProfileKey Column(const char16_t* key, QString TCSVConfig::*column)
{
    return { key, ProfileValue::Column, column, true, nullptr };
}

constexpr ProfileKey Setting(const char16_t* key, ProfileValue kind)
{
    return { key, kind, nullptr, true, nullptr };
}

// In the order profiles are written.
constexpr std::array kProfileKeys {
    Column(u"DATE", &TCSVConfig::DateField),
    Column(u"MEMO", &TCSVConfig::MemoField),
    Column(u"CHECK", &TCSVConfig::CheckField),
    Column(u"AMOUNT", &TCSVConfig::AmountField),
    Column(u"IN", &TCSVConfig::AmountInField),
    Column(u"OUT", &TCSVConfig::AmountOutField),
    // Older profiles name the payee column "PAYEE".
    ProfileKey { u"NAME", ProfileValue::Column, &TCSVConfig::NameField, true, u"PAYEE" },
    Column(u"REFERENCE", &TCSVConfig::ReferenceField),
    Column(u"REFERENCE2", &TCSVConfig::Reference2Field),
    Column(u"ACCOUNT", &TCSVConfig::AccountField),
    Column(u"ACCOUNTID", &TCSVConfig::AccountIDField),
    Column(u"ACCOUNTTYPE", &TCSVConfig::AccountTypeField),
    Column(u"ADDRESS", &TCSVConfig::AddressField),
    Column(u"CATEGORY", &TCSVConfig::CategoryField),
    Column(u"TAGS", &TCSVConfig::TagField),
    Column(u"CLASS", &TCSVConfig::ClassField),
    Column(u"IIFTYPE", &TCSVConfig::IIFTypeField),
    Column(u"MEMO2", &TCSVConfig::Memo2Field),
    Column(u"CLEAR", &TCSVConfig::ClearedField),
    Column(u"REIMBURSE", &TCSVConfig::ReimbursedField),
    Column(u"INVESTMENTACTION", &TCSVConfig::InvestmentActionField),
    Column(u"SECURITYNAME", &TCSVConfig::SecurityNameField),
    Column(u"PRICE", &TCSVConfig::PriceField),
    Column(u"QUANTITY", &TCSVConfig::QuantityField),
    Column(u"COMMISSION", &TCSVConfig::CommissionField),
    Column(u"AMOUNTTRANSFERRED", &TCSVConfig::AmountTransferredField),
    Column(u"CURRENCY", &TCSVConfig::CurrencyField),
    Column(u"BANKID", &TCSVConfig::BankIDField),
    Column(u"COLUMNTYPE", &TCSVConfig::ColumnTypeField),
    Column(u"SPLIT1", &TCSVConfig::Split1Field),
    Column(u"SPLIT2", &TCSVConfig::Split2Field),
    Column(u"SPLIT3", &TCSVConfig::Split3Field),
    Column(u"SPLIT4", &TCSVConfig::Split4Field),
    Column(u"SPLIT5", &TCSVConfig::Split5Field),
    Column(u"SPLIT6", &TCSVConfig::Split6Field),
    Column(u"SPLIT7", &TCSVConfig::Split7Field),
    Column(u"SPLIT8", &TCSVConfig::Split8Field),
    Column(u"BALANCE", &TCSVConfig::BalanceField),
    Setting(u"HASHEADER", ProfileValue::HasHeader),
    Setting(u"STARTLINE", ProfileValue::StartLine),
    Setting(u"FIELDSEPARATOR", ProfileValue::FieldSeparator),
    Column(u"OUTPUTACCOUNTQIFTYPE", &TCSVConfig::OutputAccountQIFType),
    Column(u"OUTPUTACCOUNTOFXTYPE", &TCSVConfig::OutputAccountOFXType),
    Column(u"OUTPUTACCOUNTNAME", &TCSVConfig::OutputAccountName),
    Column(u"OUTPUTCURRENCY", &TCSVConfig::OutputCurrency),
    Column(u"NAMETYPE", &TCSVConfig::NameTypeField),
    Column(u"ENTRY", &TCSVConfig::EntryField),
    Column(u"BILLABLE", &TCSVConfig::BillableField),
    Column(u"DESCRIPTION", &TCSVConfig::DescriptionField),
    Column(u"NOTES", &TCSVConfig::NotesField),
    Column(u"ADJUSTMENT", &TCSVConfig::AdjustmentField),
    Column(u"PARENTACCOUNTNAME", &TCSVConfig::ParentAccountNameField),
    Column(u"PARENTACCOUNTID", &TCSVConfig::ParentAccountIDField),
    Column(u"PARENTACCOUNTTYPE", &TCSVConfig::ParentAccountTypeField),
    Column(u"PARENTCLASS", &TCSVConfig::ParentClassField),
    Column(u"INVITEM", &TCSVConfig::InvItemFIeld),
    Column(u"TICKER", &TCSVConfig::TickerField),
    ProfileKey { u"OUTPUTACCOUNTID", ProfileValue::Column, &TCSVConfig::OutputAccountID, false, nullptr },
};

constexpr std::array kSplitFields { &TCSVConfig::Split1Field, &TCSVConfig::Split2Field,
    &TCSVConfig::Split3Field, &TCSVConfig::Split4Field, &TCSVConfig::Split5Field, &TCSVConfig::Split6Field,
    &TCSVConfig::Split7Field, &TCSVConfig::Split8Field };
static_assert(kSplitFields.size() == kSplitFieldCount);

void ReadProfileValue(const ProfileKey& key, const QString& value, TCSVConfig& conf)
{
    switch (key.kind) {
    case ProfileValue::Column:
        conf.*key.column = value;
        break;
    case ProfileValue::HasHeader:
        conf.CHasHeader = value == u"1";
        break;
    case ProfileValue::StartLine:
        conf.StartLine = std::max(StrToIntDef(value, 1), 1);
        break;
    case ProfileValue::FieldSeparator:
        if (!value.isEmpty())
            conf.CFieldSeparator = value.front();
        break;
    }
}

QString ProfileValueOf(const ProfileKey& key, const TCSVConfig& conf)
{
    switch (key.kind) {
    case ProfileValue::Column:
        return conf.*key.column;
    case ProfileValue::HasHeader:
        return conf.CHasHeader ? QStringLiteral("1") : QStringLiteral("0");
    case ProfileValue::StartLine:
        return IntToStr(conf.StartLine);
    case ProfileValue::FieldSeparator:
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
    for (const ProfileKey& key : kProfileKeys) {
        QString value = ValueOfName(lines, QStringView(key.key));
        if (value.isEmpty() && key.readFallback)
            value = ValueOfName(lines, QStringView(key.readFallback));
        ReadProfileValue(key, value, conf);
    }
}

void WriteProfile(const TCSVConfig& conf, QStringList& lines)
{
    lines.clear();
    for (const ProfileKey& key : kProfileKeys) {
        const QString value = ProfileValueOf(key, conf);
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
