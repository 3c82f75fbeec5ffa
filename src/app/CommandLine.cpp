#include "app/CommandLine.h"

#include "services/UpdateHandOver.h"
#include "workspace/ConversionSession.h"

namespace ledrook {

namespace {

CommandLineOptions Invalid(const QString& error)
{
    CommandLineOptions options;
    options.action = CommandLineOptions::Action::Invalid;
    options.error = error;
    return options;
}

} // namespace

CommandLineOptions ParseCommandLine(const QStringList& arguments)
{
    CommandLineOptions options;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        if (optionsEnded || !argument.startsWith(u'-') || argument == u"-") {
            options.arguments.append(argument);
        } else if (argument == u"--") {
            optionsEnded = true;
        } else if (argument == u"--help" || argument == u"-h") {
            options.action = CommandLineOptions::Action::Help;
            return options;
        } else if (argument == u"--version") {
            options.action = CommandLineOptions::Action::Version;
            return options;
        } else if (argument == QStringView(kInstallUpdateOption)) {
            // The update comes on standard input and goes over this program: nothing else is named.
            if (arguments.size() != 1)
                return Invalid(QStringLiteral("%1 takes no other argument").arg(argument));
            options.action = CommandLineOptions::Action::InstallUpdate;
            options.error = QStringLiteral("unknown option %1").arg(argument);
            return options;
        } else {
            return Invalid(QStringLiteral("unknown option %1").arg(argument));
        }
    }
    if (!ConversionSession::isCommandLineQuiet(options.arguments))
        options.action = CommandLineOptions::Action::Window;
    return options;
}

QString UsageText()
{
    return QStringLiteral(
        "Usage: ledrook [PROFILE] STATEMENT... OUTPUT.iif\n"
        "       ledrook [PROFILE] [STATEMENT...]\n"
        "Converts bank and credit-card statements (CSV, TXT, DAT, XLS, XLSX) into an IIF file.\n"
        "With an output file the conversion runs without a window; otherwise the window opens\n"
        "with the statements loaded.\n"
        "\n"
        "  PROFILE     name of a saved column mapping (a .csvmap file in the \"CSV Mappings\"\n"
        "              folder of the settings) to read the statements with; without it the\n"
        "              current profile stored in the settings is used (stderr says so), and\n"
        "              without that the layout of each statement is detected\n"
        "  STATEMENT   one or more statement files, converted in order; a missing or unreadable\n"
        "              file is named on stderr and makes the exit status 1\n"
        "  OUTPUT.iif  the IIF file to write (replaced when it exists)\n"
        "\n"
        "  --help      show this text\n"
        "  --version   show the program name and version\n"
        "\n"
        "Settings are read from $XDG_CONFIG_HOME/Quorvane/Ledrook.ini (payee and category rules,\n"
        "file type, input date order and encoding). Exit status: 0 when the IIF file was written from\n"
        "every statement, 1 when it was not or a statement could not be read, 2 for unusable\n"
        "arguments.\n");
}

} // namespace ledrook
