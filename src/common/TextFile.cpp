#include "common/TextFile.h"

#include "common/AnsiCodePage.h"
#include "common/CharLanes.h"
#include "common/HugePages.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace ledrook {

namespace {

Status WriteFailure(const QString& fileName, const QString& reason)
{
    return Status::Fail(QStringLiteral("Cannot write %1: %2").arg(fileName, reason));
}

// Makes the rename itself survive a crash. Some file systems cannot sync a folder; the data
// is on disk by then, so that is no failure.
void SyncFolderOf(const QString& fileName)
{
    const int folder = ::open(QFile::encodeName(QFileInfo(fileName).absolutePath()).constData(),
        O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    ::fsync(folder);
    ::close(folder);
}

/// The whole file, read into one block the kernel may back with huge pages.
QByteArray ReadAll(QFile& file)
{
    const qint64 size = file.isSequential() ? 0 : file.size();
    if (size <= 0)
        return file.readAll();
    QByteArray bytes(size, Qt::Uninitialized);
    AdviseHugePages(bytes.data(), static_cast<std::size_t>(size));
    const qint64 read = file.read(bytes.data(), size);
    if (read < 0)
        return {};
    bytes.truncate(read);
    // A file that grew meanwhile is read to its end, as readAll would.
    bytes += file.readAll();
    return bytes;
}

} // namespace

// QSaveFile renames without checking that the data reached the disk, and a full disk may
// show only when the data is synced: check that before the old file is replaced.
Status CommitDurably(QSaveFile& file)
{
    if (!file.flush())
        return WriteFailure(file.fileName(), file.errorString());
    if (::fsync(file.handle()) != 0)
        return WriteFailure(file.fileName(), qt_error_string(errno));
    if (!file.commit())
        return WriteFailure(file.fileName(), file.errorString());
    SyncFolderOf(file.fileName());
    return Status::Ok();
}

qsizetype NextLineBreak(QStringView text, qsizetype from)
{
    constexpr std::uint64_t kLineFeeds = lanes::Spread(u'\n');
    constexpr std::uint64_t kReturns = lanes::Spread(u'\r');
    const char16_t* data = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = from;
    for (; i + 4 <= n; i += 4) {
        const std::uint64_t word = lanes::Load(data + i);
        if (lanes::HasZeroLane(word ^ kLineFeeds) || lanes::HasZeroLane(word ^ kReturns))
            break;
    }
    for (; i < n; ++i) {
        if (data[i] == u'\r' || data[i] == u'\n')
            return i;
    }
    return n;
}

QStringList SplitLines(QStringView text)
{
    QStringList lines;
    ForEachLine(text, [&lines](QStringView line) { lines.append(line.toString()); });
    return lines;
}

void AnsiLineWriter::Write(QStringView line)
{
    constexpr qsizetype kBlockChars = 1 << 20;
    m_block += line;
    m_block += u"\r\n";
    if (m_block.size() >= kBlockChars)
        WriteBlock();
}

void AnsiLineWriter::WriteEncoded(QByteArrayView lines)
{
    if (!m_block.isEmpty())
        WriteBlock();
    if (m_ok && m_device.write(lines.data(), lines.size()) < 0)
        m_ok = false;
}

bool AnsiLineWriter::Finish()
{
    if (!m_block.isEmpty())
        WriteBlock();
    return m_ok;
}

void AnsiLineWriter::WriteBlock()
{
    // Both buffers serve the next block: their pages are touched once, not once per block.
    EncodeAnsi(m_block, m_bytes);
    if (m_ok && m_device.write(m_bytes) < 0)
        m_ok = false;
    m_block.resize(0);
}

AnsiTextFile::AnsiTextFile(const QString& fileName)
    : m_file(fileName)
    , m_opened(m_file.open(QIODevice::WriteOnly))
    , m_writer(m_file)
{
}

void AnsiTextFile::WriteEncoded(QByteArrayView lines)
{
    if (!m_opened)
        return;
    m_writer.WriteEncoded(lines);
    StartWriteback();
}

// The durable commit waits until the file is on disk; written back as it grows, a large file
// is mostly there by then instead of all of it being written at the end. Only a hint: what it
// misses, the commit's sync writes.
void AnsiTextFile::StartWriteback()
{
    constexpr qint64 kWritebackBytes = 8 << 20;
    const qint64 written = m_file.pos();
    if (written - m_writebackFrom < kWritebackBytes)
        return;
    ::sync_file_range(m_file.handle(), m_writebackFrom, 0, SYNC_FILE_RANGE_WRITE);
    m_writebackFrom = written;
}

void AnsiTextFile::Write(const QStringList& lines)
{
    for (const QString& line : lines)
        Write(line);
}

Status AnsiTextFile::Commit()
{
    if (!m_opened || !m_writer.Finish())
        return WriteFailure(m_file.fileName(), m_file.errorString());
    return CommitDurably(m_file);
}

bool WriteAnsiLines(QIODevice& device, const QStringList& lines)
{
    AnsiLineWriter writer(device);
    for (const QString& line : lines)
        writer.Write(line);
    return writer.Finish();
}

Status SaveAnsiTextFile(const QString& fileName, const QStringList& lines)
{
    AnsiTextFile file(fileName);
    file.Write(lines);
    return file.Commit();
}

Status SaveFileAtomically(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return WriteFailure(fileName, file.errorString());
    return CommitDurably(file);
}

Result<QByteArray> ReadFileBytes(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Result<QByteArray>::Fail(
            QStringLiteral("Cannot read %1: %2").arg(fileName, file.errorString()));
    QByteArray bytes = ReadAll(file);
    if (file.error() != QFileDevice::NoError)
        return Result<QByteArray>::Fail(
            QStringLiteral("Cannot read %1: %2").arg(fileName, file.errorString()));
    return Result<QByteArray>::Ok(std::move(bytes));
}

TextEncoding DetectByteOrderMark(const QByteArray& bytes, int& markLength)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        markLength = 3;
        return TextEncoding::Utf8;
    }
    if (bytes.startsWith("\xFF\xFE")) {
        markLength = 2;
        return TextEncoding::Utf16LE;
    }
    if (bytes.startsWith("\xFE\xFF")) {
        markLength = 2;
        return TextEncoding::Utf16BE;
    }
    markLength = 0;
    return TextEncoding::Ansi;
}

QString DecodeWithByteOrderMark(const QByteArray& bytes)
{
    int markLength = 0;
    const TextEncoding encoding = DetectByteOrderMark(bytes, markLength);
    const QByteArray body = bytes.mid(markLength);
    switch (encoding) {
    case TextEncoding::Utf8:
        return QString::fromUtf8(body);
    case TextEncoding::Utf16LE:
        return QStringDecoder(QStringConverter::Utf16LE)(body);
    case TextEncoding::Utf16BE:
        return QStringDecoder(QStringConverter::Utf16BE)(body);
    case TextEncoding::Ansi:
        break;
    }
    return DecodeAnsi(body);
}

} // namespace ledrook
