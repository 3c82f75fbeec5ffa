/*
 * Checks the statement-decoding helpers. It checks that the UTF-8 test agrees with a whole-text Qt
 * decoder on long inputs whose faults sit at slice boundaries. It checks that only non-Western
 * legacy code pages are reported by name. It checks that statements encoded in such code pages
 * come back as their written lines under automatic decoding. Each sample statement is made by
 * encoding a UTF-8 literal with QStringEncoder, so a case holds the bytes a file in that code page
 * would contain.
 */
#include "reading/LegacyCodePage.h"

#include "reading/TextStatementReader.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

// Returns the bytes of the UTF-8 literal as they are written in the named code page, through Qt's
// encoder for that name.
QByteArray Encoded(const char* codePage, const char* utf8)
{
    QStringEncoder encoder(codePage);
    return encoder(QString::fromUtf8(utf8));
}

constexpr const char* kRussian = "Дата операции;Описание;Сумма в валюте счета;Приход;Расход\r\n"
                                 "31.05.2017;Оплата услуг мобильной связи;-500,00;;500,00\r\n"
                                 "30.05.2017;Перевод с карты на карту;1000,00;1000,00;\r\n";
constexpr const char* kChinese = "交易时间,交易对方,商品名称,金额(元),收/支,交易状态\r\n"
                                 "2023-02-12 10:00:00,超市,日用品,12.50,支出,交易成功\r\n"
                                 "2023-02-13 11:00:00,餐厅,午餐,30.00,支出,交易成功\r\n";
constexpr const char* kGerman = "Buchungstag;Verwendungszweck;Betrag\r\n"
                                "15.01.2015;Überweisung an Jürgen Müller für Gebühren;-12,50\r\n";

TEST(LegacyCodePageTest, LongTextIsUtf8WhenTheWholeTextDecodesWithoutError)
{
    // Long enough to be checked in several slices; a character may be cut by a slice's end.
    const QByteArray padding(64 * 1024 - 1, 'a');
    // The padding is one byte short of 64 KiB, so the sequence right after it straddles that
    // boundary. The cases mix valid text, a stray 0xFF byte in the second slice, and sequences cut
    // short at the very end or at the first slice's end.
    const std::array<QByteArray, 5> cases {
        padding + "\xC3\xA9 across the first slice's end",
        padding + "a" + padding + "\xE2\x82\xAC",
        "\xC3\xA9" + padding + "aa bad \xFF in the second slice",
        "\xC3\xA9" + padding + "a cut at the end \xE2\x82",
        padding + "\xC3 cut across the end of the first slice",
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.right(40).toStdString());
        QStringDecoder whole(QStringConverter::Utf8);
        const QString decoded = whole(bytes);
        // The expected answer is what a single decoder over the whole text reports. The helper
        // must not miss an error that is split across slices, and it must not flag a sequence that
        // is completed in the next slice.
        EXPECT_EQ(IsMultiByteUtf8(bytes), !whole.hasError());
    }
}

TEST(LegacyCodePageTest, NamesOnlyCodePagesOtherThanWesternOnes)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        bool legacy;
    };
    // Windows-1252 counts as Western and must give an empty name, as UTF-8 and plain ASCII must.
    // Only the Cyrillic and Chinese encodings must be named.
    const std::array cases {
        Case { "Windows-1251", Encoded("windows-1251", kRussian), true },
        Case { "GBK", Encoded("GBK", kChinese), true },
        Case { "Windows-1252", Encoded("windows-1252", kGerman), false },
        Case { "UTF-8", QByteArray(kRussian), false },
        Case { "ASCII", QByteArray("Date,Description,Amount\r\n01/02/2024,ACME,-1.00\r\n"), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The detected name is streamed on failure, so a wrong answer shows which code page was
        // guessed.
        EXPECT_EQ(!DetectLegacyCodePage(c.bytes).isEmpty(), c.legacy) << DetectLegacyCodePage(c.bytes).toStdString();
    }
}

TEST(LegacyCodePageTest, StatementsInLegacyCodePagesReadAsWritten)
{
    for (const auto& [codePage, text] : { std::pair { "windows-1251", kRussian }, std::pair { "GBK", kChinese } }) {
        SCOPED_TRACE(codePage);
        // The expected text drops carriage returns and the final line end. The decoded lines must
        // therefore be split on line ends and carry no trailing empty line.
        const QStringList lines = DecodeStatementText(Encoded(codePage, text), InputDecoding::Automatic);
        EXPECT_EQ(lines.join(u'\n'), QString::fromUtf8(text).remove(u'\r').trimmed());
    }
}

} // namespace
} // namespace ledrook
