#include "reading/ConfigFields.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace ledrook {
namespace {

TEST(ConfigFieldsTest, EachKeyAndFieldOnce)
{
    std::set<QString> keys;
    std::set<QString TCSVConfig::*> fields;
    for (const TConfigField& field : ConfigFields()) {
        SCOPED_TRACE(QStringView(field.key).toString().toStdString());
        EXPECT_TRUE(keys.insert(QStringView(field.key).toString()).second);
        EXPECT_EQ(field.field == nullptr,
            field.part != ConfigPart::Column && field.part != ConfigPart::Output);
        if (field.field)
            EXPECT_TRUE(fields.insert(field.field).second);
    }
    // Every string field of the record but the date format, and the three layout settings.
    EXPECT_EQ(fields.size(), 55u);
    EXPECT_EQ(keys.size(), 58u);
}

TEST(ConfigFieldsTest, MappingRowCaptionsFindTheirFields)
{
    struct Case {
        const char16_t* caption;
        QString TCSVConfig::*field;
    };
    const std::array cases {
        Case { u"Date", &TCSVConfig::DateField },
        Case { u"Debit", &TCSVConfig::AmountOutField },
        Case { u"Credit", &TCSVConfig::AmountInField },
        Case { u"Name (Payee/r)", &TCSVConfig::NameField },
        Case { u"Inv.Item", &TCSVConfig::InvItemFIeld },
        Case { u"DEBIT/CREDIT", &TCSVConfig::ColumnTypeField },
        Case { u"Split 8", &TCSVConfig::Split8Field },
        Case { u"Unique Trans. ID", &TCSVConfig::ReferenceField },
        Case { u"Reference", &TCSVConfig::Reference2Field },
        Case { u"Parent Acc. #", &TCSVConfig::ParentAccountIDField },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringView(c.caption).toString().toStdString());
        const TConfigField* found = ConfigFieldByCaption(c.caption);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->field, c.field);
    }
    for (const char16_t* none : { u"date", u"Memo2", u"", u"Output Account Name:" })
        EXPECT_EQ(ConfigFieldByCaption(none), nullptr) << QStringView(none).toString().toStdString();
}

TEST(ConfigFieldsTest, MappedColumnsAreTheNamedColumnFieldsOnly)
{
    TCSVConfig conf;
    conf.DateField = QStringLiteral("Posted");
    conf.TickerField = QStringLiteral("Symbol");
    conf.Split8Field = QStringLiteral("Posted"); // a name used twice counts twice
    conf.OutputAccountName = QStringLiteral("Checking"); // free text, no column
    conf.OutputAccountID = QStringLiteral("123");
    QStringList names { QStringLiteral("kept") };
    CollectMappedColumns(conf, names);
    EXPECT_EQ(names,
        QStringList({ QStringLiteral("kept"), QStringLiteral("Posted"), QStringLiteral("Posted"),
            QStringLiteral("Symbol") }));
}

} // namespace
} // namespace ledrook
