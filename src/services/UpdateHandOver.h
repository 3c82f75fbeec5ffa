#pragma once

// The hand-over of a downloaded update to a program with administrator rights. When the folder
// of the running program cannot be written by the user, the running program's own file is
// started through pkexec as "PROGRAM --install-update" with the update on its standard input. That
// program (root-owned where rights are needed) verifies the update again on its own copy of the
// bytes, with its own key and version, and puts the verified files in place of its own executable
// and library folder: it never installs anything but a verified update, and never anywhere but
// over its own files.

#include "services/ProgramInstall.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

namespace ledrook {

/// The option of the installing side. No statement file is taken for it, since options end at
/// "--".
inline constexpr char16_t kInstallUpdateOption[] = u"--install-update";

struct HandOverReport {
    bool installed = false;
    /// What was installed, or why nothing was (in English, for stderr).
    QString message;
};

/// The installing side: reads the update from `input`, verifies it under `publicKey` against
/// `runningVersion`, and installs its files over those of `own`.
HandOverReport RunUpdateHandOver(
    QIODevice& input, const InstallLocation& own, const QByteArray& publicKey, const QString& runningVersion);

/// pkexec's own exit statuses: the user dismissed the prompt, or was not authorised.
inline constexpr int kRightsDismissed = 126;
inline constexpr int kRightsRefused = 127;

struct RightsRun {
    /// False when pkexec could not be started at all.
    bool started = false;
    int exitCode = -1;
    QString errorOutput;
};

/// Runs `program` with `arguments` through pkexec (each argument passed as it is, never through a
/// shell), gives it `input` on its standard input and waits for it to end, letting events run.
RightsRun RunWithRights(const QString& program, const QStringList& arguments, const QByteArray& input);

} // namespace ledrook
