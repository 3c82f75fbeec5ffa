#pragma once

// The update archive: a ZIP file that holds the whole installed program, the executable as
// "ledrook" and every file of its library folder (the engine, the online library, the window
// plugin) under "lib/". A program never runs on libraries of another version, so an archive
// without one of them is refused.

#include "common/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

namespace ledrook {

/// No update of ours comes near this, all files together; an archive announcing or yielding more
/// is refused.
inline constexpr qint64 kMaxUpdateFilesBytes = 512LL * 1024 * 1024;

/// The name of the program's entry in the archive.
inline constexpr char16_t kUpdateExecutableName[] = u"ledrook";
/// The folder of the archive whose files go to the program's library folder.
inline constexpr char16_t kUpdateLibraryFolder[] = u"lib/";
/// The library folder's files that every update carries, since the program loads each of them.
inline constexpr std::array<const char16_t*, 3> kUpdateLibraryNames
    = { u"libledrook_engine.so", u"libledrook_online.so", u"ledrook-window.so" };

/// One file of the program as the archive carries it.
struct UpdateFile {
    enum class Place { Program, Library };
    Place place = Place::Program;
    /// The file name in its folder: "ledrook", or a library folder's file such as "ledrook-window.so".
    QString name;
    QByteArray bytes;
};

/// The program's files in `archive`, read from those very bytes: the executable first, then the
/// library folder's files in archive order. Stored or deflated entries; names compared as the
/// archive was made anywhere ("\" read as "/", a leading drive or "/" ignored, the executable's
/// name and "lib/" without regard to letter case); entries elsewhere (a read-me) are passed
/// over. Fails for an archive that cannot be read, without the executable or one of
/// kUpdateLibraryNames, with a name twice or a library name that is no plain file name, with
/// another method or encryption, a damaged entry, or more than `maxBytes` in all.
Result<QList<UpdateFile>> ExtractUpdateFiles(const QByteArray& archive, qint64 maxBytes = kMaxUpdateFilesBytes);

} // namespace ledrook
