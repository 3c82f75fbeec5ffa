/*
 * Tests the table ConfigFields, which ties each key to a part and, for column and output keys, to
 * a TCSVConfig string member. It also tests the lookup of a table entry by its caption, and
 * CollectMappedColumns, which gathers the column names a config maps.
 */
#include "reading/ConfigFields.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace ledrook {
namespace {

TEST(ConfigFieldsTest, EachKeyAndFieldOnce)
{
    // Each field is given its key as value; a field listed twice would end with the later key.
    TCSVConfig conf;
    // A key seen twice makes insert return false and fails the check.
    std::set<QString> keys;
    int fieldCount = 0;
    for (const TConfigField& field : ConfigFields()) {
        const QString key = QStringView(field.key).toString();
        EXPECT_TRUE(keys.insert(key).second) << key.toStdString();
        // Only Column and Output entries point at a member; entries of every other part point at
        // none.
        EXPECT_EQ(field.field == nullptr, field.part != ConfigPart::Column && field.part != ConfigPart::Output);
        if (field.field) {
            // Each member gets its own key. If two entries shared a member, the later write would
            // win, and the read-back below would fail for the earlier entry.
            conf.*field.field = key;
            ++fieldCount;
        }
    }
    for (const TConfigField& field : ConfigFields()) {
        if (field.field) {
            EXPECT_EQ(conf.*field.field, QStringView(field.key).toString());
        }
    }
    // Every string field of the record but the date format, and the three layout settings.
    EXPECT_EQ(fieldCount, 55);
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
        // Each caption must lead to an entry, and that entry must point at the expected member.
        const TConfigField* found = ConfigFieldByCaption(c.caption);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->field, c.field);
    }
    // "date" is not found while "Date" is, so captions match with their letter case; an empty
    // caption and an output caption find nothing.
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
    // The list is not cleared: "kept" stays first and the mapped names follow it, each as often as
    // it is mapped.
    CollectMappedColumns(conf, names);
    EXPECT_EQ(names,
        QStringList({ QStringLiteral("kept"), QStringLiteral("Posted"), QStringLiteral("Posted"),
            QStringLiteral("Symbol") }));
}

} // namespace
} // namespace ledrook
