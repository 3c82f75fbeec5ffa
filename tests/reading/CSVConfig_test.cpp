/*
 * Checks how a column layout is read from and written to KEY=value profile lines and files.
 * ReadProfile fills a TCSVConfig from lines. WriteProfile replaces a list with lines for the set
 * fields in a fixed key order, and ResetConfig and ResetConfigKeepFormat return a config to
 * defaults. The helpers below wrap these calls so each test compares plain line lists.
 * ReadProfileFile and WriteProfileFile carry the lines to and from disk, and reading picks the
 * text encoding by byte order mark. Tests that depend on the regional separator or date format
 * hold a ScopedRegionalSettings for their duration.
 */
#include "reading/CSVConfig.h"

#include "common/AnsiCodePage.h"
#include "reading/DateHelper.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

// Turns UTF-16 literals into a QStringList so tests can write non-ASCII text and compare it
// directly with WriteProfile output.
QStringList Lines(std::initializer_list<const char16_t*> lines)
{
    QStringList list;
    for (const char16_t* line : lines)
        list.append(QStringView(line).toString());
    return list;
}

TCSVConfig ReadLines(std::initializer_list<const char16_t*> lines)
{
    TCSVConfig conf;
    ReadProfile(Lines(lines), conf);
    return conf;
}

QStringList Written(const TCSVConfig& conf)
{
    // The list starts with a stale line, and no expected result contains it. This shows that
    // WriteProfile replaces the list's contents instead of appending to them.
    QStringList lines { QStringLiteral("stale line") };
    WriteProfile(conf, lines);
    return lines;
}

// ResetConfig clears the column names, the output account ID and the ReadyWithoutReview flag. It
// takes the field separator and the date format from the regional settings, so German settings
// give ';'. The written form then holds only the header, start line and separator lines. Note that
// a reset turns the header flag on, while a read profile with no HASHEADER leaves it off.
TEST(ResetConfigTest, EmptiesColumnsAndTakesRegionalDefaults)
{
    ScopedRegionalSettings regional(test::GermanRegional());
    TCSVConfig conf = ReadLines({ u"DATE=Datum", u"OUTPUTACCOUNTID=123", u"HASHEADER=0", u"STARTLINE=4" });
    conf.ReadyWithoutReview = true;
    conf.CDateFormat = QStringLiteral("y/m/d");
    ResetConfig(conf);
    EXPECT_EQ(Written(conf), Lines({ u"HASHEADER=1", u"STARTLINE=1", u"FIELDSEPARATOR=;" }));
    EXPECT_EQ(conf.OutputAccountID, QString());
    EXPECT_FALSE(conf.ReadyWithoutReview);
    EXPECT_EQ(conf.CDateFormat, TDateHelper::GetCurrentDateFormat());
}

// Only the header flag, start line, field separator and date format move from source to target.
// The source's date column and output currency are dropped, and so is the target's memo column.
// Passing one config as both source and target must give the same result as the separate call, so
// the format fields must survive the aliasing.
TEST(ResetConfigTest, KeepFormatKeepsOnlyTheFormatFields)
{
    TCSVConfig source = ReadLines(
        { u"DATE=Date", u"HASHEADER=0", u"STARTLINE=5", u"FIELDSEPARATOR=\t", u"OUTPUTCURRENCY=EUR" });
    source.CDateFormat = QStringLiteral("d/m/y");
    TCSVConfig target = ReadLines({ u"MEMO=Memo", u"HASHEADER=1" });
    ResetConfigKeepFormat(source, target);
    EXPECT_EQ(Written(target), Lines({ u"HASHEADER=0", u"STARTLINE=5", u"FIELDSEPARATOR=\t" }));
    EXPECT_EQ(target.CDateFormat, QStringLiteral("d/m/y"));

    ResetConfigKeepFormat(source, source); // the same record as source and target
    EXPECT_EQ(source, target);
}

// HASHEADER is on only for the exact text 1, and it is off when the key is absent; "true" and " 1"
// both leave it off. STARTLINE accepts a positive number, even with a leading space. It falls back
// to 1 for zero, negative and non-numeric values. Keys match in any letter case.
TEST(ReadProfileTest, HeaderFlagAndStartLine)
{
    struct Case {
        std::initializer_list<const char16_t*> lines;
        bool hasHeader;
        int startLine;
    };
    const std::array cases {
        Case { { u"DATE=Date" }, false, 1 }, // no HASHEADER: no header
        Case { { u"HASHEADER=1", u"STARTLINE=0" }, true, 1 },
        Case { { u"HASHEADER=true", u"STARTLINE=-3" }, false, 1 },
        Case { { u"HASHEADER= 1", u"STARTLINE=abc" }, false, 1 },
        Case { { u"hasheader=1", u"StartLine=7" }, true, 7 },
        Case { { u"STARTLINE= 12" }, false, 12 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Lines(c.lines).join(u'|').toStdString());
        TCSVConfig conf;
        ReadProfile(Lines(c.lines), conf);
        EXPECT_EQ(conf.CHasHeader, c.hasHeader);
        EXPECT_EQ(conf.StartLine, c.startLine);
    }
}

// NAME takes PAYEE's value when NAME is missing or empty, in either line order, and a non-empty
// NAME wins. The written profile contains no PAYEE key.
TEST(ReadProfileTest, PayeeStandsInForAMissingName)
{
    EXPECT_EQ(ReadLines({ u"PAYEE=Payee" }).NameField, QStringLiteral("Payee"));
    EXPECT_EQ(ReadLines({ u"NAME=", u"payee=Payee" }).NameField, QStringLiteral("Payee"));
    EXPECT_EQ(ReadLines({ u"PAYEE=Payee", u"NAME=Name" }).NameField, QStringLiteral("Name"));
    EXPECT_FALSE(Written(ReadLines({ u"PAYEE=Payee" })).join(u'|').contains(QStringLiteral("PAYEE")));
}

// Values are not trimmed and may contain '=', because only the first '=' separates the key. A
// later line for a key already read is ignored, and a line without '=' sets nothing. The field
// separator takes the first character of its value, so ";x" gives ';'.
TEST(ReadProfileTest, ValuesAreTakenAsTheyStand)
{
    ScopedRegionalSettings regional(test::UsRegional());
    const TCSVConfig conf = ReadLines({ u"date=Date=Posted", u"Memo= Description ", u"FieldSeparator=;x",
        u"AMOUNT", u"DATE=second", u"IN=" });
    EXPECT_EQ(conf.DateField, QStringLiteral("Date=Posted")); // the first line of a key counts
    EXPECT_EQ(conf.MemoField, QStringLiteral(" Description "));
    EXPECT_EQ(conf.CFieldSeparator, u';');
    EXPECT_EQ(conf.AmountField, QString());
    EXPECT_EQ(ReadLines({ u"FIELDSEPARATOR=" }).CFieldSeparator, u','); // the reset value stays
}

// Only columns that are set are written, in the fixed key order. They are followed by the header,
// start line and separator lines.
TEST(WriteProfileTest, ThreeColumnsGiveSixLines)
{
    ScopedRegionalSettings regional(test::UsRegional());
    TCSVConfig conf;
    ResetConfig(conf);
    conf.DateField = QStringLiteral("Date");
    conf.MemoField = QStringLiteral("Description");
    conf.AmountField = QStringLiteral("Amount");
    EXPECT_EQ(Written(conf),
        Lines({ u"DATE=Date", u"MEMO=Description", u"AMOUNT=Amount", u"HASHEADER=1", u"STARTLINE=1",
            u"FIELDSEPARATOR=," }));
}

TEST(WriteProfileTest, SeparatorsAndColumnNamesSurviveARoundTrip)
{
    // These separators are a Tab, a space and '='. They check that whitespace and the key-value
    // sign itself come back unchanged.
    for (const QChar separator : { QChar(u'\t'), QChar(u' '), QChar(u'=') }) {
        SCOPED_TRACE(static_cast<int>(separator.unicode()));
        TCSVConfig conf;
        ResetConfig(conf);
        conf.CFieldSeparator = separator;
        conf.DateField = QStringLiteral("Date=Posted");
        conf.NameField = QStringLiteral(" Payee ");
        const QStringList lines = Written(conf);
        // The separator is written as the raw character after "FIELDSEPARATOR=", not in any
        // escaped form.
        EXPECT_TRUE(lines.contains(QStringLiteral("FIELDSEPARATOR=") + separator));
        TCSVConfig read;
        ReadProfile(lines, read);
        // Column names with '=' or surrounding spaces read back into an equal config, because
        // values split at the first '=' and are not trimmed.
        EXPECT_EQ(read, conf);
    }
}

// Every key in the order it is written; OUTPUTACCOUNTID is read but never written.
TEST(WriteProfileTest, EveryKeyInWriteOrder)
{
    // Each value is distinct, so a key written under the wrong name or in the wrong place shows in
    // the comparison below.
    const QStringList ordered = Lines({ u"DATE=c1", u"MEMO=c2", u"CHECK=c3", u"AMOUNT=c4", u"IN=c5",
        u"OUT=c6", u"NAME=c7", u"REFERENCE=c8", u"REFERENCE2=c9", u"ACCOUNT=c10", u"ACCOUNTID=c11",
        u"ACCOUNTTYPE=c12", u"ADDRESS=c13", u"CATEGORY=c14", u"TAGS=c15", u"CLASS=c16", u"IIFTYPE=c17",
        u"MEMO2=c18", u"CLEAR=c19", u"REIMBURSE=c20", u"INVESTMENTACTION=c21", u"SECURITYNAME=c22",
        u"PRICE=c23", u"QUANTITY=c24", u"COMMISSION=c25", u"AMOUNTTRANSFERRED=c26", u"CURRENCY=c27",
        u"BANKID=c28", u"COLUMNTYPE=c29", u"SPLIT1=c30", u"SPLIT2=c31", u"SPLIT3=c32", u"SPLIT4=c33",
        u"SPLIT5=c34", u"SPLIT6=c35", u"SPLIT7=c36", u"SPLIT8=c37", u"BALANCE=c38", u"HASHEADER=0",
        u"STARTLINE=3", u"FIELDSEPARATOR=|", u"OUTPUTACCOUNTQIFTYPE=c39", u"OUTPUTACCOUNTOFXTYPE=c40",
        u"OUTPUTACCOUNTNAME=c41", u"OUTPUTCURRENCY=c42", u"NAMETYPE=c43", u"ENTRY=c44", u"BILLABLE=c45",
        u"DESCRIPTION=c46", u"NOTES=c47", u"ADJUSTMENT=c48", u"PARENTACCOUNTNAME=c49", u"PARENTACCOUNTID=c50",
        u"PARENTACCOUNTTYPE=c51", u"PARENTCLASS=c52", u"INVITEM=c53", u"TICKER=c54" });
    QStringList shuffled = ordered;
    std::reverse(shuffled.begin(), shuffled.end());
    shuffled.append(QStringLiteral("OUTPUTACCOUNTID=c55"));
    TCSVConfig conf;
    ReadProfile(shuffled, conf);
    // The lines were read in reverse order, yet the written order matches the list above. So the
    // output order depends on the key alone, not on the input order.
    EXPECT_EQ(Written(conf), ordered);
    EXPECT_EQ(conf.OutputAccountID, QStringLiteral("c55"));
}

// A key read into the wrong field would still round-trip; each key must fill its own field.
TEST(ReadProfileTest, EachKeyFillsItsField)
{
    struct Case {
        const char16_t* key;
        QString TCSVConfig::*field;
    };
    const std::array cases { Case { u"DATE", &TCSVConfig::DateField },
        Case { u"MEMO", &TCSVConfig::MemoField }, Case { u"CHECK", &TCSVConfig::CheckField },
        Case { u"AMOUNT", &TCSVConfig::AmountField }, Case { u"IN", &TCSVConfig::AmountInField },
        Case { u"OUT", &TCSVConfig::AmountOutField }, Case { u"NAME", &TCSVConfig::NameField },
        Case { u"REFERENCE", &TCSVConfig::ReferenceField },
        Case { u"REFERENCE2", &TCSVConfig::Reference2Field }, Case { u"ACCOUNT", &TCSVConfig::AccountField },
        Case { u"ACCOUNTID", &TCSVConfig::AccountIDField },
        Case { u"ACCOUNTTYPE", &TCSVConfig::AccountTypeField },
        Case { u"ADDRESS", &TCSVConfig::AddressField }, Case { u"CATEGORY", &TCSVConfig::CategoryField },
        Case { u"TAGS", &TCSVConfig::TagField }, Case { u"CLASS", &TCSVConfig::ClassField },
        Case { u"IIFTYPE", &TCSVConfig::IIFTypeField }, Case { u"MEMO2", &TCSVConfig::Memo2Field },
        Case { u"CLEAR", &TCSVConfig::ClearedField }, Case { u"REIMBURSE", &TCSVConfig::ReimbursedField },
        Case { u"INVESTMENTACTION", &TCSVConfig::InvestmentActionField },
        Case { u"SECURITYNAME", &TCSVConfig::SecurityNameField }, Case { u"PRICE", &TCSVConfig::PriceField },
        Case { u"QUANTITY", &TCSVConfig::QuantityField },
        Case { u"COMMISSION", &TCSVConfig::CommissionField },
        Case { u"AMOUNTTRANSFERRED", &TCSVConfig::AmountTransferredField },
        Case { u"CURRENCY", &TCSVConfig::CurrencyField }, Case { u"BANKID", &TCSVConfig::BankIDField },
        Case { u"COLUMNTYPE", &TCSVConfig::ColumnTypeField }, Case { u"SPLIT1", &TCSVConfig::Split1Field },
        Case { u"SPLIT2", &TCSVConfig::Split2Field }, Case { u"SPLIT3", &TCSVConfig::Split3Field },
        Case { u"SPLIT4", &TCSVConfig::Split4Field }, Case { u"SPLIT5", &TCSVConfig::Split5Field },
        Case { u"SPLIT6", &TCSVConfig::Split6Field }, Case { u"SPLIT7", &TCSVConfig::Split7Field },
        Case { u"SPLIT8", &TCSVConfig::Split8Field }, Case { u"BALANCE", &TCSVConfig::BalanceField },
        Case { u"OUTPUTACCOUNTQIFTYPE", &TCSVConfig::OutputAccountQIFType },
        Case { u"OUTPUTACCOUNTOFXTYPE", &TCSVConfig::OutputAccountOFXType },
        Case { u"OUTPUTACCOUNTNAME", &TCSVConfig::OutputAccountName },
        Case { u"OUTPUTACCOUNTID", &TCSVConfig::OutputAccountID },
        Case { u"OUTPUTCURRENCY", &TCSVConfig::OutputCurrency },
        Case { u"NAMETYPE", &TCSVConfig::NameTypeField }, Case { u"ENTRY", &TCSVConfig::EntryField },
        Case { u"BILLABLE", &TCSVConfig::BillableField },
        Case { u"DESCRIPTION", &TCSVConfig::DescriptionField }, Case { u"NOTES", &TCSVConfig::NotesField },
        Case { u"ADJUSTMENT", &TCSVConfig::AdjustmentField },
        Case { u"PARENTACCOUNTNAME", &TCSVConfig::ParentAccountNameField },
        Case { u"PARENTACCOUNTID", &TCSVConfig::ParentAccountIDField },
        Case { u"PARENTACCOUNTTYPE", &TCSVConfig::ParentAccountTypeField },
        Case { u"PARENTCLASS", &TCSVConfig::ParentClassField },
        Case { u"INVITEM", &TCSVConfig::InvItemFIeld }, Case { u"TICKER", &TCSVConfig::TickerField } };
    // A reset config is the reference for checking that nothing but the one field was filled.
    TCSVConfig empty;
    ResetConfig(empty);
    for (const Case& c : cases) {
        const QString key = QStringView(c.key).toString();
        SCOPED_TRACE(key.toStdString());
        TCSVConfig conf;
        // Each key is read alone into a fresh config, in upper case with a fixed value.
        ReadProfile({ key + QStringLiteral("=column") }, conf);
        // The pointer-to-member selects the field this key must fill.
        EXPECT_EQ(conf.*c.field, QStringLiteral("column"));
        conf.*c.field = QString();
        conf.CHasHeader = true; // the profile had no HASHEADER
        // Clearing the filled field and matching the reset config catches a key that fills a
        // second field as well.
        EXPECT_EQ(conf, empty); // and nothing else was filled
    }
}

TEST(SplitFieldTest, NumbersOneToEight)
{
    TCSVConfig conf;
    // SplitField returns a reference, so assigning through it sets the numbered SplitNField
    // member. The const overload reads the same member.
    for (int split = 1; split <= kSplitFieldCount; ++split)
        SplitField(conf, split) = QString::number(split);
    EXPECT_EQ(conf.Split1Field, QStringLiteral("1"));
    EXPECT_EQ(conf.Split5Field, QStringLiteral("5"));
    EXPECT_EQ(conf.Split8Field, QStringLiteral("8"));
    EXPECT_EQ(SplitField(std::as_const(conf), 3), QStringLiteral("3"));
}

// Each test gets its own temporary directory, which QTemporaryDir removes when the fixture is
// destroyed. WriteBytes puts exact raw bytes into a profile file there, so reading can be tested
// on each encoding.
class ProfileFileTest : public ::testing::Test {
protected:
    QString WriteBytes(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("Bank.csvmap"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir m_dir;
};

TEST_F(ProfileFileTest, WritesAnsiWithCrLfAndReadsItBack)
{
    // The expected bytes below depend on the default ANSI code page being in use, so the test
    // stops if another one is active.
    ASSERT_EQ(AnsiCodePage(), QString::fromLatin1(kDefaultAnsiCodePage));
    const QString path = m_dir.filePath(QStringLiteral("Bank.csvmap"));
    const QStringList lines
        = Lines({ u"DATE=Datum", u"MEMO=Verwendungszweck f\u00fcr", u"FIELDSEPARATOR=\t" });
    ASSERT_TRUE(WriteProfileFile(path, lines).ok());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Every line ends with CR LF, including the last. The ü is a single byte in the ANSI code
    // page, not two UTF-8 bytes.
    EXPECT_EQ(
        file.readAll().toStdString(), "DATE=Datum\r\nMEMO=Verwendungszweck f\xfcr\r\nFIELDSEPARATOR=\t\r\n");
    const Result<QStringList> read = ReadProfileFile(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value(), lines);
}

TEST_F(ProfileFileTest, ReadsByByteOrderMark)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The UTF-8 file has a mark and CR LF endings. The ANSI file has no mark, LF endings and no
    // final line break. The UTF-16LE file has a mark. All three must yield the same á in the date
    // column and HASHEADER on.
    const std::array cases {
        Case { "utf-8 with mark",
            QByteArray("\xEF\xBB\xBF"
                       "DATE=D\xC3\xA1tum\r\nHASHEADER=1\r\n") },
        Case { "ansi", QByteArray("DATE=D\xE1tum\nHASHEADER=1") },
        Case { "utf-16le with mark",
            QByteArray("\xFF\xFE"
                       "D\0A\0T\0E\0=\0D\0\xE1\0t\0u\0m\0\r\0\n\0H\0A\0S\0H\0E\0A\0D\0E\0R\0=\0001\0",
                48) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<QStringList> lines = ReadProfileFile(WriteBytes(c.bytes));
        ASSERT_TRUE(lines.ok());
        TCSVConfig conf;
        ReadProfile(lines.value(), conf);
        EXPECT_EQ(conf.DateField, QStringLiteral("D\u00e1tum"));
        EXPECT_TRUE(conf.CHasHeader);
    }
    // A missing file gives a failed result, not an empty list of lines.
    EXPECT_FALSE(ReadProfileFile(m_dir.filePath(QStringLiteral("missing.csvmap"))).ok());
}

} // namespace
} // namespace ledrook
