/*
 * Runs a command-line conversion without a window and ends the process with its status.
 * RunQuietConversion prepares the settings files and code page. Convert then loads the user's
 * options, mapping and profile into a ConversionSession, converts the arguments, relays each
 * outcome to the StderrListener and picks the exit status. The process ends with _Exit, so any
 * cleanup that matters is done by hand before it.
 */
#include "app/QuietConversion.h"

#include "app/DoubtListing.h"
#include "app/StderrListener.h"
#include "common/DateUtils.h"
#include "reading/DateHelper.h"
#include "services/MyApp.h"
#include "services/Storage.h"
#include "services/settings_helper.h"
#include "workspace/ConversionSession.h"

#include <QFileInfo>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ledrook {

namespace {

/// The first start of this user is remembered as its day number.
void RememberFirstStart(TStorage& storage, StderrListener& listener)
{
    // Any non-empty stored value means the first start was already recorded, so it is written only
    // once.
    if (!storage.ReadString(QStringLiteral("installed"), QString()).isEmpty())
        return;
    try {
        // Today() is floored to a whole day number before being stored as an integer.
        storage.WriteInteger(QStringLiteral("installed"), static_cast<int>(std::floor(Today())));
    } catch (const StorageWriteError& error) {
        // The conversion does not depend on it.
        listener.ShowMessage(MessageKind::Information, error.message());
    }
}

void SelectCurrentProfile(ConversionSession& session, const TStorage& storage)
{
    session.UpdateProfileList();
    const QString current = storage.ReadString(QStringLiteral("CurrentProfile"), QString());
    // Index 0 is chosen when no profile is stored, its file is gone, or its name is not among the
    // entries, where indexOf gives -1.
    const qsizetype index = current.isEmpty() || !QFileInfo::exists(session.ProfileFileName(current))
        ? 0
        : session.ProfileEntries().indexOf(current);
    session.SelectProfile(index > 0 ? static_cast<int>(index) : 0);
}

int Convert(ConversionSession& session, StderrListener& listener, const QStringList& arguments, bool strict)
{
    TStorage& settings = AppStorage();
    session.Options() = ReadSessionOptions(settings);
    // Nothing reloads or remaps here: a million lines need not outlive their load.
    session.SetKeepSourceLines(false);
    session.Mapping().ReadSettings(settings);
    RememberFirstStart(settings, listener);
    session.SetProfilesFolder(
        GetDataFolder(QStringLiteral("CSV Mappings"), CompanyStorage().StorageFolder()));
    SelectCurrentProfile(session, settings);
    // A profile left selected in the window changes how every statement is read: say so.
    if (!session.SelectedProfileName().isEmpty() && !session.NamesProfile(arguments.first()))
        listener.ShowMessage(MessageKind::Information,
            QStringLiteral("Reading with the current profile \"%1\" stored in the settings; name another "
                           "profile as the first argument to use that one.")
                .arg(session.SelectedProfileName()));

    // A refusal and a lack of memory are checked first because each ends the run before the
    // listings below: a refusal with status 2, a lack of memory with status 1.
    const ConversionSession::CommandLineResult result = session.LoadFromCommandLine(arguments);
    if (!result.refusal.isEmpty()) {
        listener.ShowMessage(MessageKind::Error, result.refusal);
        return kExitUsage;
    }
    if (result.outOfMemory) {
        listener.ShowMessage(MessageKind::Error, QStringLiteral("%1 was not written.").arg(arguments.last()));
        return kExitNotWritten;
    }
    for (const QString& file : result.notStatements)
        listener.ShowMessage(MessageKind::Information,
            QStringLiteral("%1 is not a CSV, TXT, DAT, XLS or XLSX file and was not read.").arg(file));
    for (const QString& message : result.incompleteRows)
        listener.ShowMessage(MessageKind::Information, message);
    for (const QString& message : result.unread)
        listener.ShowMessage(MessageKind::Error, message);
    // The doubts are listed before the status is chosen, so they reach stderr whether or not the
    // file was written.
    const TDoubtReport doubts = session.DoubtReport();
    for (const QString& line : DoubtLines(doubts))
        listener.ShowMessage(MessageKind::Information, line);
    // A written file still gives status 1 when a statement went unread; otherwise 3 with --strict
    // and any doubt, else 0.
    if (result.written) {
        if (!result.unread.isEmpty())
            return kExitNotWritten;
        return strict && !doubts.IsEmpty() ? kExitDoubtful : kExitSuccess;
    }
    if (result.inputsLoaded == 0)
        listener.ShowMessage(
            MessageKind::Error, QStringLiteral("No statement file was found among the arguments."));
    else if (session.PrepareTransactionList().isEmpty())
        listener.ShowMessage(MessageKind::Error,
            QStringLiteral("No transactions to convert: %1 was not written.").arg(arguments.last()));
    else if (!session.LastSaveFailure().isEmpty())
        listener.ShowMessage(MessageKind::Error, session.LastSaveFailure());
    return kExitNotWritten;
}

} // namespace

void RunQuietConversion(const QStringList& arguments, bool strict)
{
    StderrListener listener;
    InitSettingsFiles(MyApp().Name);
    ApplyAnsiCodePageSetting();
    ConversionSession session(listener);
    const int status = Convert(session, listener, arguments, strict);
    // The IIF file and the settings are committed to disk by now; freeing a million rows one
    // by one would only cost time.
    listener.EndProgressLine();
    // std::_Exit runs no destructors and need not flush stdio, so the listener's progress line is
    // cleared and both streams are flushed by hand first.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

} // namespace ledrook
