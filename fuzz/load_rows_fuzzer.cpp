// Arbitrary bytes as a statement: decoded into lines, laid out by detection and loaded twice
// into one list, the second time letting the lines go as they are read, then prepared for the
// preview as after a load. Every transaction must be numbered by its place and listed by its
// account, the second load must leave the transactions of the first as they were and read the
// same texts and numbers as the first, and after the account mapping every transaction's
// account must be a mapped one.
#include "reading/RowLoader.h"

#include "model/ParsedAccount.h"
#include "model/ParsedTransaction.h"
#include "model/TransactionList.h"
#include "reading/ColumnRecognition.h"
#include "reading/DateHelper.h"
#include "reading/TextStatementReader.h"
#include "workspace/AccountMapping.h"
#include "workspace/PayeeCategoryMapping.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace ledrook;

namespace {

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

struct Snapshot {
    double amountIn;
    double amountOut;
    TDate date;
    QStringList texts;

    explicit Snapshot(const TParsedTransaction& t)
        : amountIn(t.AmountIn())
        , amountOut(t.AmountOut())
        , date(t.Date())
        , texts { t.RawDate(), t.Memo(), t.RawMemo(), t.Payee(), t.RawName(), t.RawCategory(), t.CheckNum(),
            t.Reference(), t.TransType(), t.Notes(), t.Currency() }
    {
    }
    bool operator==(const Snapshot& other) const
    {
        return amountIn == other.amountIn && amountOut == other.amountOut && date == other.date
            && texts == other.texts;
    }
};

int LoadOnce(const QStringList& source, TTransactionList& list, LineUse use)
{
    QStringList lines = source;
    TCSVConfig conf;
    DetectLayout(lines, TDateHelper::GetCurrentDateFormat(), conf);
    const qsizetype before = list.Count();
    // Letting go reads on two threads: in blocks of a few lines, so that short inputs do too.
    const qsizetype linesPerBlock = use == LineUse::LetGo ? 3 : kLinesPerRowBlock;
    const int count = LoadRows(lines, conf, nullptr, QStringLiteral("fuzz.csv"), {}, {}, &list, use, linesPerBlock);
    Check(count == list.Count() - before, "count differs from the transactions appended");
    for (qsizetype i = before; i < list.Count(); ++i) {
        const TParsedTransaction* t = list.At(i);
        Check(t->Row() == i + 1, "row number is not the place in the list");
        Check(t->Account() && t->Account()->Transactions().contains(t),
            "transaction not listed by its account");
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList source = DecodeStatementText(bytes, InputDecoding::Automatic);
    // Both loads start from the same reading state: a load may settle the date order.
    const auto startReading = [&] {
        TDateHelper::Initialize();
        SetParseAsIs(size > 0 && (data[0] & 1) != 0);
    };

    TTransactionList list;
    startReading();
    const int count = LoadOnce(source, list, LineUse::Keep);
    std::vector<Snapshot> first;
    for (const TParsedTransaction* t : list.Items())
        first.emplace_back(*t);
    startReading();
    Check(LoadOnce(source, list, LineUse::LetGo) == count, "letting the lines go changed the count");
    for (size_t i = 0; i < first.size(); ++i) {
        Check(Snapshot(*list.At(static_cast<qsizetype>(i))) == first[i], "second load changed a transaction");
        Check(Snapshot(*list.At(static_cast<qsizetype>(i) + count)) == first[i],
            "letting the lines go read a transaction differently");
    }
    TPayeeCategoryMapping mapping;
    for (TParsedTransaction* t : list.Items())
        mapping.FillTransactionListItem(*t);
    mapping.FillPayeeCategoryMapping(list.Items());
    TAccountMapping accounts;
    accounts.UpdateAccountMapping(list.Items());
    for (const TParsedTransaction* t : list.Items())
        Check(accounts.MappedAccounts().contains(t->Account()), "account of a transaction is not mapped");

    list.Clear();
    SetParseAsIs(false);
    return 0;
}
