// Arbitrary bytes as a CSV or TXT statement through the whole session: decoding, line
// preparation, layout detection, row loading, mapping and the IIF lines, each transaction of
// which must balance. The first byte picks the regional settings, the extension, the encoding
// choice and the reading switches.

#include "FuzzInput.h"
#include "iif/IIFBlockCheck.h"
#include "iif/IIFWriter.h"
#include "model/ParsedTransaction.h"
#include "reading/DateHelper.h"
#include "reading/TextStatementReader.h"
#include "workspace/ConversionSession.h"
#include "workspace/SessionListener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>

namespace {

class SilentListener : public ledrook::SessionListener {
public:
    void ShowMessage(ledrook::MessageKind, const QString&) override { }
};

QString StatementPath(bool txt)
{
    static const QString folder
        = QDir::tempPath() + QStringLiteral("/ledrook-fuzz-%1").arg(QCoreApplication::applicationPid());
    QDir().mkpath(folder);
    return folder + (txt ? QStringLiteral("/statement.txt") : QStringLiteral("/statement.csv"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ledrook;
    if (size < 1)
        return 0;
    const uint8_t flags = data[0];
    fuzz::PinRegional(flags & 1);
    TDateHelper::Initialize();
    const bool txt = flags & 2;
    const QString path = StatementPath(txt);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char*>(data + 1), static_cast<qint64>(size - 1));
    }

    SilentListener listener;
    {
        ConversionSession session(listener);
        session.Options().inputEncoding = InputEncodingNames().value((flags >> 2) & 7);
        session.Options().parseAsIs = flags & 32;
        session.Options().chargesPositive = flags & 64;
        session.LoadStatementFile(path);
        // Every transaction written must balance to the cent.
        const int fileType = (flags >> 7) & 1;
        QStringList header;
        WriteIIFHeader(header, fileType);
        for (const ConversionSession::PreviewRow& row : session.PreviewRows()) {
            IIFBlockCheck check(TIIFWriterSettings().dateFormat);
            for (const QString& line : std::as_const(header))
                check.Take(line);
            WriteIIFTransaction([&check](QStringView line) { check.Take(line); }, *row.transaction, fileType);
            if (check.Fault().kind == IIFBlockFault::Kind::Unbalanced)
                __builtin_trap();
        }
    }
    return 0;
}
