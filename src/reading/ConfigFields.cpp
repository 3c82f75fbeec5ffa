/*
 * Declares in one table every TCSVConfig field that profiles keep, and offers three views of it:
 * the whole table in profile order, the row a mapping caption edits, and the column names a
 * configuration maps. Rows are built by three helpers that differ in the part they set and in
 * whether they give a caption and a field pointer. Two rows are written out in full because they
 * set the written flag or a fallback key. Callers must check the part before following the field
 * pointer, since Setting rows leave it null.
 */
#include "reading/ConfigFields.h"

#include <QStringList>

#include <array>

namespace ledrook {

namespace {

// A row naming a statement column; without a caption no mapping row edits it, so
// ConfigFieldByCaption never returns it.
constexpr TConfigField Column(const char16_t* key, QString TCSVConfig::*field, const char16_t* caption = nullptr)
{
    return { key, ConfigPart::Column, field, caption };
}

// A row of free text about the target account: it has a field pointer but never a caption.
constexpr TConfigField Output(const char16_t* key, QString TCSVConfig::*field)
{
    return { key, ConfigPart::Output, field, nullptr };
}

// A layout setting (header, start line, separator) with no field pointer, so whoever reads the row
// must go by `part` and never dereference `field`.
constexpr TConfigField Setting(const char16_t* key, ConfigPart part)
{
    return { key, part, nullptr, nullptr };
}

// In the order profiles are written; the captions are the shared transaction column captions.
constexpr std::array kConfigFields {
    Column(u"DATE", &TCSVConfig::DateField, u"Date"),
    Column(u"MEMO", &TCSVConfig::MemoField, u"Memo"),
    Column(u"CHECK", &TCSVConfig::CheckField, u"Doc/Check #"),
    Column(u"AMOUNT", &TCSVConfig::AmountField, u"Amount"),
    Column(u"IN", &TCSVConfig::AmountInField, u"Credit"),
    Column(u"OUT", &TCSVConfig::AmountOutField, u"Debit"),
    // Older profiles name the payee column "PAYEE".
    TConfigField { u"NAME", ConfigPart::Column, &TCSVConfig::NameField, u"Name (Payee/r)", true, u"PAYEE" },
    Column(u"REFERENCE", &TCSVConfig::ReferenceField, u"Unique Trans. ID"),
    Column(u"REFERENCE2", &TCSVConfig::Reference2Field, u"Reference"),
    Column(u"ACCOUNT", &TCSVConfig::AccountField, u"Account Name"),
    Column(u"ACCOUNTID", &TCSVConfig::AccountIDField, u"Account #"),
    Column(u"ACCOUNTTYPE", &TCSVConfig::AccountTypeField, u"Account Type"),
    Column(u"ADDRESS", &TCSVConfig::AddressField, u"Address"),
    Column(u"CATEGORY", &TCSVConfig::CategoryField, u"Category"),
    Column(u"TAGS", &TCSVConfig::TagField, u"Tags"),
    Column(u"CLASS", &TCSVConfig::ClassField, u"Class"),
    Column(u"IIFTYPE", &TCSVConfig::IIFTypeField, u"TransType"),
    Column(u"MEMO2", &TCSVConfig::Memo2Field),
    Column(u"CLEAR", &TCSVConfig::ClearedField, u"Cleared"),
    Column(u"REIMBURSE", &TCSVConfig::ReimbursedField, u"Reimburse"),
    Column(u"INVESTMENTACTION", &TCSVConfig::InvestmentActionField, u"Investment Action"),
    Column(u"SECURITYNAME", &TCSVConfig::SecurityNameField, u"Security Name"),
    Column(u"PRICE", &TCSVConfig::PriceField, u"Price"),
    Column(u"QUANTITY", &TCSVConfig::QuantityField, u"Quantity of Shares"),
    Column(u"COMMISSION", &TCSVConfig::CommissionField, u"Commission"),
    Column(u"AMOUNTTRANSFERRED", &TCSVConfig::AmountTransferredField, u"Transferred"),
    Column(u"CURRENCY", &TCSVConfig::CurrencyField, u"Currency"),
    Column(u"BANKID", &TCSVConfig::BankIDField, u"Bank ID"),
    Column(u"COLUMNTYPE", &TCSVConfig::ColumnTypeField, u"DEBIT/CREDIT"),
    Column(u"SPLIT1", &TCSVConfig::Split1Field, u"Split 1"),
    Column(u"SPLIT2", &TCSVConfig::Split2Field, u"Split 2"),
    Column(u"SPLIT3", &TCSVConfig::Split3Field, u"Split 3"),
    Column(u"SPLIT4", &TCSVConfig::Split4Field, u"Split 4"),
    Column(u"SPLIT5", &TCSVConfig::Split5Field, u"Split 5"),
    Column(u"SPLIT6", &TCSVConfig::Split6Field, u"Split 6"),
    Column(u"SPLIT7", &TCSVConfig::Split7Field, u"Split 7"),
    Column(u"SPLIT8", &TCSVConfig::Split8Field, u"Split 8"),
    Column(u"BALANCE", &TCSVConfig::BalanceField, u"Balance"),
    Setting(u"HASHEADER", ConfigPart::HasHeader),
    Setting(u"STARTLINE", ConfigPart::StartLine),
    Setting(u"FIELDSEPARATOR", ConfigPart::FieldSeparator),
    Output(u"OUTPUTACCOUNTQIFTYPE", &TCSVConfig::OutputAccountQIFType),
    Output(u"OUTPUTACCOUNTOFXTYPE", &TCSVConfig::OutputAccountOFXType),
    Output(u"OUTPUTACCOUNTNAME", &TCSVConfig::OutputAccountName),
    Output(u"OUTPUTCURRENCY", &TCSVConfig::OutputCurrency),
    Column(u"NAMETYPE", &TCSVConfig::NameTypeField, u"Name Type"),
    Column(u"ENTRY", &TCSVConfig::EntryField, u"Entry No."),
    Column(u"BILLABLE", &TCSVConfig::BillableField, u"Billable?"),
    Column(u"DESCRIPTION", &TCSVConfig::DescriptionField),
    Column(u"NOTES", &TCSVConfig::NotesField),
    Column(u"ADJUSTMENT", &TCSVConfig::AdjustmentField, u"Is adjustment?"),
    Column(u"PARENTACCOUNTNAME", &TCSVConfig::ParentAccountNameField, u"Parent Acc. Name"),
    Column(u"PARENTACCOUNTID", &TCSVConfig::ParentAccountIDField, u"Parent Acc. #"),
    Column(u"PARENTACCOUNTTYPE", &TCSVConfig::ParentAccountTypeField),
    Column(u"PARENTCLASS", &TCSVConfig::ParentClassField),
    Column(u"INVITEM", &TCSVConfig::InvItemFIeld, u"Inv.Item"),
    Column(u"TICKER", &TCSVConfig::TickerField, u"Ticker"),
    TConfigField { u"OUTPUTACCOUNTID", ConfigPart::Output, &TCSVConfig::OutputAccountID, nullptr, false },
};

} // namespace

// The span covers the table with static storage, so it stays valid for the whole run and keeps
// profile order.
std::span<const TConfigField> ConfigFields()
{
    return kConfigFields;
}

const TConfigField* ConfigFieldByCaption(QStringView caption)
{
    // A linear scan that returns the first match; the comparison is exact and case-sensitive, and
    // rows without a caption are skipped, not compared.
    for (const TConfigField& field : kConfigFields) {
        if (field.caption && caption == QStringView(field.caption))
            return &field;
    }
    // Also the result for any text that only a captionless row would fit, such as a Setting or
    // Output key.
    return nullptr;
}

void CollectMappedColumns(const TCSVConfig& conf, QStringList& names)
{
    // Appends in table order without clearing `names` and without removing repeats: a column
    // mapped to two fields, say both Memo and Description, is appended twice.
    for (const TConfigField& field : kConfigFields) {
        // Testing the part first keeps the null field pointers of Setting rows from being
        // dereferenced; unmapped, empty fields add nothing.
        if (field.part == ConfigPart::Column && !(conf.*field.field).isEmpty())
            names.append(conf.*field.field);
    }
}

} // namespace ledrook
