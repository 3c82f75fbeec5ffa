// Arbitrary bytes as a settings file: every read must cope, and a value or list written into it
// must read the same before and after the file is reread.
#include "services/Storage.h"

#include "common/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace ledrook;

namespace {

// The directory is made once per process, and every input overwrites the same file in it.
QString ScratchFile()
{
    // Files on tmpfs when there is one: every write syncs to disk.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
            ? QStringLiteral("/dev/shm/ini-fuzz-XXXXXX")
            : QDir::tempPath() + QStringLiteral("/ini-fuzz-XXXXXX"));
    return dir.filePath(QStringLiteral("fuzz.ini"));
}

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "read differs after reload: %s\n", what);
        std::abort();
    }
}

// Each typed reader runs on every key and its result is ignored: the reads only have to survive
// the file.
void ReadEverything(const TStorage& storage)
{
    for (const char* key : { "a", "language", "0", "count" }) {
        const QString name = QString::fromLatin1(key);
        storage.ReadString(name, QString());
        storage.ReadInteger(name, 0);
        storage.ReadBoolean(name, false);
        storage.ReadFloat(name, 0.0);
        storage.ReadDate(name, kNoDate);
        storage.ValueStored(name);
        QStringList lines;
        storage.ReadStringList(name, lines);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = ScratchFile();
    {
        QFile file(path);
        // An input whose bytes could not all be written is skipped, so the storage reads a file
        // holding exactly those bytes.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return 0;
    }
    TStorage storage;
    storage.AssignFile(path);
    ReadEverything(storage);

    // Only the first 300 bytes, decoded as UTF-8, become the probe value; its lines become the
    // probe list.
    const QString text = QString::fromUtf8(bytes.left(300));
    const QStringList lines = SplitLines(text);
    // A failed write throws StorageWriteError and ends the input without checks.
    try {
        storage.WriteString(QStringLiteral("probe"), text);
        storage.WriteStringList(QStringLiteral("probelist"), lines);
    } catch (const StorageWriteError&) {
        return 0;
    }
    // What reading gives before the reload is the baseline, not the written text, so only
    // stability across a reread is checked.
    const QString value = storage.ReadString(QStringLiteral("probe"), QString());
    QStringList list;
    storage.ReadStringList(QStringLiteral("probelist"), list);
    storage.Reload();
    Check(storage.ReadString(QStringLiteral("probe"), QString()) == value, "value");
    QStringList reread;
    storage.ReadStringList(QStringLiteral("probelist"), reread);
    Check(reread == list, "list");
    // Every reader runs again on the file as it stands after the writes and the reload.
    ReadEverything(storage);
    return 0;
}
