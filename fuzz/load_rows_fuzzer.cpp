// Arbitrary bytes as a statement: decoded into lines, laid out by detection and loaded twice
// into one list, then prepared for the preview as after a load. Every transaction must be
// numbered by its place and listed by its account, the second load must leave the
// transactions of the first as they were, and after the account mapping every transaction's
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
    QString rawMemo;
};

int LoadOnce(const QStringList& source, TTransactionList& list)
{
    QStringList lines = source;
    TCSVConfig conf;
    DetectLayout(lines, TDateHelper::GetCurrentDateFormat(), conf);
    const qsizetype before = list.Count();
    const int count = LoadRows(lines, conf, nullptr, QStringLiteral("fuzz.csv"), {}, {}, &list);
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
    TDateHelper::Initialize();
    SetParseAsIs(size > 0 && (data[0] & 1) != 0);

    TTransactionList list;
    LoadOnce(source, list);
    std::vector<Snapshot> first;
    for (const TParsedTransaction* t : list.Items())
        first.push_back({ t->AmountIn(), t->AmountOut(), t->Date(), t->RawMemo() });
    LoadOnce(source, list);
    for (size_t i = 0; i < first.size(); ++i) {
        const TParsedTransaction* t = list.At(static_cast<qsizetype>(i));
        const Snapshot& s = first[i];
        Check(t->AmountIn() == s.amountIn && t->AmountOut() == s.amountOut, "second load changed an amount");
        Check(t->Date() == s.date && t->RawMemo() == s.rawMemo, "second load changed a date or memo");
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
