/*
 * Parses the command line and picks one action. Help and version print to stdout. Invalid input,
 * and install-update in builds without self-update, prints an error and exits with the usage code.
 * A window run goes through RunWindowModule. A conversion applies the memory policy and then runs
 * under a QCoreApplication. The terminate handler is installed first, and the handlers at the end
 * report exceptions from any action as an error with kExitNotWritten.
 */
#include "app/CommandLine.h"
#include "app/MemoryPolicy.h"
#include "app/QuietConversion.h"
#include "app/WindowModule.h"
#include "services/MyApp.h"
#ifdef LEDROOK_SELF_UPDATE
#include "app/InstallUpdate.h"
#endif

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

namespace {

/// The last resort: an exception that reached a function that may not throw (some container
/// code of the platform allocates inside one) ends the run with a message, never a signal.
[[noreturn]] void EndOnUncaughtException()
{
    // This message stays when the exception is not bad_alloc, or when terminate runs with no
    // exception at all.
    const char* message = "ledrook: error: an internal error ended the conversion; the IIF file was not written.\n";
    try {
        // current_exception is null when terminate is reached without an active exception, so the
        // rethrow is skipped.
        if (const std::exception_ptr uncaught = std::current_exception())
            std::rethrow_exception(uncaught);
    } catch (const std::bad_alloc&) {
        message = "ledrook: error: there is not enough memory to finish; the IIF file was not written.\n";
    } catch (...) {
    }
    std::fputs(message, stderr);
    // _Exit skips atexit handlers and static destructors, so nothing else runs that could throw
    // again.
    std::_Exit(ledrook::kExitNotWritten);
}

} // namespace

namespace {

QStringList ProgramArguments(int argc, char** argv)
{
    QStringList arguments;
    // Starts at 1 to leave out the program name, and decodes each argument in the local 8-bit
    // encoding.
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
    // Installed before parsing, so an exception escaping there is reported too.
    std::set_terminate(EndOnUncaughtException);
    using namespace ledrook;
    const CommandLineOptions options = ParseCommandLine(ProgramArguments(argc, argv));
    try {
        switch (options.action) {
        case CommandLineOptions::Action::Help:
            std::fputs(qPrintable(UsageText()), stdout);
            return kExitSuccess;
        case CommandLineOptions::Action::Version:
            std::printf("%s\n", qPrintable(MyApp().Caption()));
            return kExitSuccess;
        case CommandLineOptions::Action::InstallUpdate:
#ifdef LEDROOK_SELF_UPDATE
            return RunInstallUpdate(argc, argv);
#endif
            // A build without updates knows no such option.
        case CommandLineOptions::Action::Invalid:
            std::fprintf(stderr, "ledrook: %s\nTry 'ledrook --help'.\n", qPrintable(options.error));
            return kExitUsage;
        case CommandLineOptions::Action::Window: {
            if (!DisplayAvailable()) {
                std::fputs("ledrook: no display to open the window on; name an output .iif file to convert "
                           "without a window\nTry 'ledrook --help'.\n",
                    stderr);
                return kExitUsage;
            }
            QString error;
            const int status = RunWindowModule(argc, argv, options.arguments, error);
            // A negative status comes with its reason in error; any other status is the window's
            // own result.
            if (status < 0) {
                std::fprintf(stderr, "ledrook: %s\n", qPrintable(error));
                return kExitNotWritten;
            }
            return status;
        }
        case CommandLineOptions::Action::Convert:
            break;
        }
        // Passes every argument but the last: for {a, b, c} the policy sees {a, b}.
        ApplyQuietConversionMemoryPolicy(argv, options.arguments.mid(0, options.arguments.size() - 1));
        // A quiet conversion needs no display.
        QCoreApplication app(argc, argv);
        RunQuietConversion(options.arguments, options.strict);
    } catch (const std::bad_alloc&) {
        std::fputs("ledrook: error: there is not enough memory to finish; the IIF file was not written.\n", stderr);
        return kExitNotWritten;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ledrook: error: %s\n", error.what());
        return kExitNotWritten;
    }
}
