#pragma once

// One INI file as a flat key/value store.
//
// Single values live in the section [main]; a string list under key K keeps its line count in
// [main] and its lines in the section [main_K] under the keys "0", "1", ... Keys compare
// without regard to ASCII letter case. The file is UTF-8.
//
// Values read back as the file would give them after a restart, whether or not it has been
// reread since: blanks around a value are dropped, and one pair of matching single or double
// quotes around it is removed. A value keeps only its first line, since a line break would
// end it in the file. There is no length limit.
//
// Every write and deletion reaches the disk before the call returns: the whole file is written
// to a temporary file in the same folder, synced and renamed over the old one. When that
// fails, StorageWriteError is thrown, the file stays as it was and the store rereads it, so
// reads keep matching the file. The caller catches the error once, at the top.
//
// Without a file (before AssignFile, or after AssignFile("")) every read returns the caller's
// default and every write does nothing.

#include "common/DateUtils.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace ledrook {

/// A settings file could not be written; the message is "Unable to write to <path>".
class StorageWriteError : public std::runtime_error {
public:
    explicit StorageWriteError(const QString& fileName);
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

class TStorage {
public:
    /// A store with no file.
    TStorage();
    ~TStorage();
    TStorage(const TStorage&) = delete;
    TStorage& operator=(const TStorage&) = delete;

    /// Opens `fileName` (an empty name detaches the store). Opening does not create the file:
    /// the first write does. An existing file that cannot be read refuses every write, so that
    /// it is never replaced by a file holding only the new values.
    void AssignFile(const QString& fileName);
    QString FileName() const { return m_fileName; }
    /// The folder of the file, with a trailing separator; empty without a file.
    QString StorageFolder() const;

    void WriteString(const QString& key, const QString& value);
    /// The stored text; `defaultValue` when the key is missing (an empty stored value is "").
    QString ReadString(const QString& key, const QString& defaultValue) const;
    /// The same for a key of another section, written by someone else (an installer).
    QString ReadSectionString(
        const QString& section, const QString& key, const QString& defaultValue) const;
    void WriteInteger(const QString& key, int value);
    /// Decimal text, or hexadecimal after "0x"; `defaultValue` when missing or not a number.
    int ReadInteger(const QString& key, int defaultValue) const;
    void WriteBoolean(const QString& key, bool value);
    /// Any non-zero integer is true.
    bool ReadBoolean(const QString& key, bool defaultValue) const;
    /// The day in the regional short date format, its year always in four digits.
    void WriteDate(const QString& key, TDate value);
    /// The day (at midnight); `defaultValue` when the text is not a date of that format.
    TDate ReadDate(const QString& key, TDate defaultValue) const;
    /// With the regional decimal separator.
    void WriteFloat(const QString& key, double value);
    double ReadFloat(const QString& key, double defaultValue) const;
    /// Replaces the list under `key`; an empty list removes its count and its section.
    void WriteStringList(const QString& key, const QStringList& lines);
    /// Fills `lines` with the stored list, dropping empty and missing lines; without a file
    /// `lines` stays untouched.
    void ReadStringList(const QString& key, QStringList& lines) const;

    void DeleteValue(const QString& key);
    /// Whether [main] holds the key.
    bool ValueStored(const QString& key) const;

    /// Writes what is not yet on disk; every write calls it, so it finds nothing left after a
    /// write returned.
    void Flush();
    /// Rereads the file, taking in changes made outside this store.
    void Reload();

private:
    struct Ini;

    const char* StoredValue(const QString& section, const QString& key) const;
    void SetStoredValue(const QString& section, const QString& key, const QString& value);
    void Load();

    QString m_fileName;
    std::unique_ptr<Ini> m_ini;
    bool m_unreadable = false;
    bool m_unsaved = false;
};

} // namespace ledrook
