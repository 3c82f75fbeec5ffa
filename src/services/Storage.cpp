/*
 * Keeps an INI settings file in memory through SimpleIni and writes it back atomically after each
 * change. AssignFile creates the store and loads the file. Each Write method sets values in the
 * main section or in a per-list section, marks the store unsaved and calls Flush. Flush serializes
 * and saves the store; on failure it reloads the file and throws StorageWriteError. With no file
 * assigned, writes do nothing and reads give their defaults.
 */
#include "services/Storage.h"

#include "common/DateText.h"
#include "common/DelphiString.h"
#include "common/Formatting.h"
#include "common/RegionalSettings.h"
#include "common/TextFile.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <utility>
#include <vector>

// Values are kept as the UTF-8 bytes of the file, so no wide-character conversion is needed;
// the template's member definitions are compiled here rather than taken from the packaged
// library, which is built for ICU.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace ledrook {

namespace {

const QString kMainSection = QStringLiteral("main");

QString ListSection(const QString& key)
{
    // Example: a list under key "recent" keeps its lines in section "main_recent", while its count
    // stays under "recent" in "main".
    return QStringLiteral("main_") + key;
}

// A line break would end the value in the file and make the rest a line of its own.
QByteArray StorableText(const QString& value)
{
    // Keeps only the text before the first line break; "a\r\nb" is stored as "a".
    qsizetype end = 0;
    while (end < value.size() && value[end] != u'\r' && value[end] != u'\n')
        ++end;
    return value.left(end).toUtf8();
}

// What a read of a stored text gives: the loader of the file drops blanks around a value, and
// matching quotes around it are removed. A byte-order mark that begins a value is a character of
// the value, not a mark.
QString TextAsRead(const char* stored)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString value = Trim(QString(decoder(QByteArrayView(stored))));
    // Example: a stored "abc" in double quotes reads as abc, while 'a" keeps both marks because
    // they differ.
    const bool quoted = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front();
    return quoted ? value.mid(1, value.size() - 2) : value;
}

QString DateFormatForStorage()
{
    // Dates are written and read in the regional short format with four-digit years, so a read
    // parses what a write produced.
    return WithFourDigitYears(Regional().shortDateFormat);
}

} // namespace

struct TStorage::Ini {
    // Case-insensitive keys and sections; no multi-line values, no quote handling.
    CSimpleIniA data { true, false, false };
};

StorageWriteError::StorageWriteError(const QString& fileName)
    : std::runtime_error(QStringLiteral("Unable to write to %1").arg(fileName).toStdString())
    , m_message(QString::fromStdString(what()))
{
}

TStorage::TStorage() = default;

TStorage::~TStorage() = default;

void TStorage::AssignFile(const QString& fileName)
{
    m_fileName = fileName;
    // Resetting first means an empty name leaves no store, so reads give defaults and writes are
    // ignored.
    m_ini.reset();
    m_unsaved = false;
    if (fileName.isEmpty())
        return;
    m_ini = std::make_unique<Ini>();
    // Makes SimpleIni write key=value with no spaces around the equals sign.
    m_ini->data.SetSpaces(false);
    Load();
}

QString TStorage::StorageFolder() const
{
    return m_fileName.isEmpty() ? QString() : QFileInfo(m_fileName).absolutePath() + u'/';
}

void TStorage::Load()
{
    m_ini->data.Reset();
    m_unreadable = false;
    // A missing file gives an empty store, not an unreadable one, so the first save can create it.
    if (!QFileInfo::exists(m_fileName))
        return;
    const Result<QByteArray> bytes = ReadFileBytes(m_fileName);
    if (!bytes) {
        // An unreadable file blocks every later save, so the existing settings are never
        // overwritten by the empty store.
        m_unreadable = true;
        return;
    }
    m_ini->data.LoadData(bytes.value().constData(), static_cast<size_t>(bytes.value().size()));
}

void TStorage::Reload()
{
    if (m_ini)
        Load();
}

void TStorage::Flush()
{
    if (!m_ini || !m_unsaved)
        return;
    // Cleared before saving, so after a save that throws, the next Flush does nothing until
    // another change is made.
    m_unsaved = false;
    std::string text;
    const bool saved = !m_unreadable && m_ini->data.Save(text) == SI_OK
        && SaveFileAtomically(m_fileName, QByteArray::fromStdString(text)).ok();
    if (!saved) {
        // Drops the unsaved changes, so memory matches the file again when the exception leaves.
        Load();
        throw StorageWriteError(m_fileName);
    }
}

const char* TStorage::StoredValue(const QString& section, const QString& key) const
{
    if (!m_ini)
        return nullptr;
    return m_ini->data.GetValue(section.toUtf8().constData(), key.toUtf8().constData(), nullptr);
}

void TStorage::SetStoredValue(const QString& section, const QString& key, const QString& value)
{
    m_ini->data.SetValue(
        section.toUtf8().constData(), key.toUtf8().constData(), StorableText(value).constData());
    m_unsaved = true;
}

void TStorage::WriteString(const QString& key, const QString& value)
{
    if (!m_ini)
        return;
    SetStoredValue(kMainSection, key, value);
    Flush();
}

QString TStorage::ReadString(const QString& key, const QString& defaultValue) const
{
    const char* stored = StoredValue(kMainSection, key);
    return stored ? TextAsRead(stored) : defaultValue;
}

QString TStorage::ReadSectionString(
    const QString& section, const QString& key, const QString& defaultValue) const
{
    const char* stored = StoredValue(section, key);
    return stored ? TextAsRead(stored) : defaultValue;
}

void TStorage::WriteInteger(const QString& key, int value)
{
    WriteString(key, IntToStr(value));
}

int TStorage::ReadInteger(const QString& key, int defaultValue) const
{
    return StrToIntDefHex(ReadString(key, QString()), defaultValue);
}

void TStorage::WriteBoolean(const QString& key, bool value)
{
    WriteString(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TStorage::ReadBoolean(const QString& key, bool defaultValue) const
{
    return ReadInteger(key, defaultValue ? 1 : 0) != 0;
}

void TStorage::WriteDate(const QString& key, TDate value)
{
    WriteString(key, FormatDate(DateFormatForStorage(), value));
}

TDate TStorage::ReadDate(const QString& key, TDate defaultValue) const
{
    TDate date = kNoDate;
    return TryStrToDate(ReadString(key, QString()), DateFormatForStorage(), date) ? date : defaultValue;
}

void TStorage::WriteFloat(const QString& key, double value)
{
    WriteString(key, FloatToStr(value));
}

double TStorage::ReadFloat(const QString& key, double defaultValue) const
{
    double value = 0.0;
    return TryStrToFloat(ReadString(key, QString()), value) ? value : defaultValue;
}

void TStorage::WriteStringList(const QString& key, const QStringList& lines)
{
    if (!m_ini)
        return;
    // An empty list deletes its count key instead of storing 0; Delete reports whether anything
    // was removed, so m_unsaved only rises on a real change.
    if (lines.isEmpty())
        m_unsaved |= m_ini->data.Delete(kMainSection.toUtf8().constData(), key.toUtf8().constData());
    else
        SetStoredValue(kMainSection, key, IntToStr(lines.size()));
    const QString section = ListSection(key);
    // The old list section is deleted first so that lines beyond the new count do not survive.
    m_unsaved |= m_ini->data.Delete(section.toUtf8().constData(), nullptr);
    for (qsizetype i = 0; i < lines.size(); ++i)
        SetStoredValue(section, IntToStr(i), lines[i]);
    Flush();
}

void TStorage::ReadStringList(const QString& key, QStringList& lines) const
{
    if (!m_ini)
        return;
    lines.clear();
    const int count = ReadInteger(key, 0);
    const CSimpleIniA::TKeyVal* section = m_ini->data.GetSection(ListSection(key).toUtf8().constData());
    if (count <= 0 || !section)
        return;
    // Walks the lines that exist rather than counting to a stored count that may be huge.
    std::vector<std::pair<int, QString>> found;
    for (const auto& [entry, value] : *section) {
        const QString name = QString::fromUtf8(entry.pItem);
        int index = -1;
        // IntToStr(index) == name rejects names such as "01" that parse to an index but are never
        // written by WriteStringList; indexes at or past count are ignored.
        if (TryStrToInt(name, index) && index >= 0 && index < count && IntToStr(index) == name) {
            QString line = TextAsRead(value);
            // Empty lines are dropped, so the result may be shorter than count.
            if (!line.isEmpty())
                found.emplace_back(index, std::move(line));
        }
    }
    // Sorting by index restores the written order, whatever order the section yields its entries
    // in.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    lines.reserve(static_cast<qsizetype>(found.size()));
    for (auto& [index, line] : found)
        lines.append(std::move(line));
}

void TStorage::DeleteValue(const QString& key)
{
    if (!m_ini)
        return;
    m_unsaved |= m_ini->data.Delete(kMainSection.toUtf8().constData(), key.toUtf8().constData());
    Flush();
}

bool TStorage::ValueStored(const QString& key) const
{
    return StoredValue(kMainSection, key) != nullptr;
}

} // namespace ledrook
