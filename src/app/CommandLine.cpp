/*
 * Turns the program's arguments into one CommandLineOptions value that names an action, keeps the
 * positional arguments in order and carries an error text. ParseCommandLine walks the arguments
 * once. It returns early at the first option that decides the action alone: help, version, install
 * update or an unknown option. Only after the whole list does it settle between a conversion and
 * the window. UsageText is the fixed text printed for --help.
 */
#include "app/CommandLine.h"

#include "services/UpdateHandOver.h"
#include "workspace/ConversionSession.h"

namespace ledrook {

namespace {

// Every refusal goes through here, so the Invalid action and its message are always set together.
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
        // A lone "-" and every argument after "--" count as positional, so ["--", "-x.csv"] keeps
        // "-x.csv" as a file name.
        if (optionsEnded || !argument.startsWith(u'-') || argument == u"-") {
            options.arguments.append(argument);
        } else if (argument == u"--") {
            optionsEnded = true;
        } else if (argument == u"--help" || argument == u"-h") {
            // Returns at once, so later arguments are never checked: ["--help", "--bogus"] gives
            // Help, while ["--bogus", "--help"] is Invalid.
            options.action = CommandLineOptions::Action::Help;
            return options;
        } else if (argument == u"--version") {
            options.action = CommandLineOptions::Action::Version;
            return options;
        } else if (argument == u"--strict") {
            options.strict = true;
        } else if (argument == QStringView(kInstallUpdateOption)) {
            // The update comes on standard input and goes over this program: nothing else is named.
            if (arguments.size() != 1)
                return Invalid(QStringLiteral("%1 takes no other argument").arg(argument));
            // Reached only when this option is the sole argument; the error text set beside it is
            // what a build without updates reports.
            options.action = CommandLineOptions::Action::InstallUpdate;
            options.error = QStringLiteral("unknown option %1").arg(argument);
            return options;
        } else {
            // Any other argument starting with "-" is refused, short options such as "-v"
            // included.
            return Invalid(QStringLiteral("unknown option %1").arg(argument));
        }
    }
    // Reached only when the loop ran to the end: the action stays Convert when ConversionSession
    // judges the positional arguments a quiet run, and becomes Window otherwise.
    if (!ConversionSession::isCommandLineQuiet(options.arguments))
        options.action = CommandLineOptions::Action::Window;
    return options;
}

QString UsageText()
{
    // The exit statuses described here are the ExitStatus values 0 to 3 that RunQuietConversion
    // ends with.
    return QStringLiteral(
        "Usage: ledrook [--strict] [PROFILE] STATEMENT... OUTPUT.iif\n"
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
        "  --strict    end with exit status 3 when the conversion has any doubt (the file is\n"
        "              still written), so that a script can stop before the import\n"
        "  --help      show this text\n"
        "  --version   show the program name and version\n"
        "\n"
        "Rows that were converted but may not be what the bank meant (a running balance that does\n"
        "not agree, characters the IIF code page cannot hold, ...) and the assumptions a statement\n"
        "was read with (an order of day and month, a sign convention) are listed on stderr: the\n"
        "first 20 rows with their file and line, then a count of each kind of doubt.\n"
        "\n"
        "Settings are read from $XDG_CONFIG_HOME/Quorvane/Ledrook.ini (payee and category rules,\n"
        "file type, input date order and encoding, \"ansicodepage\": the code page of the IIF file,\n"
        "by default the one of the user's language). Exit status: 0 when the IIF file was written\n"
        "from every statement, 1 when it was not or a statement could not be read, 2 for unusable\n"
        "arguments, 3 with --strict when the file was written but has doubts.\n");
}

} // namespace ledrook
