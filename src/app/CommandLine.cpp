#include "app/CommandLine.h"

namespace ledrook {

CommandLineOptions ParseCommandLine(const QStringList& arguments)
{
    CommandLineOptions options;
    for (const QString& argument : arguments) {
        if (argument == u"--help" || argument == u"-h") {
            options.action = CommandLineOptions::Action::Help;
            return options;
        }
        if (argument == u"--version") {
            options.action = CommandLineOptions::Action::Version;
            return options;
        }
        options.arguments.append(argument);
    }
    return options;
}

QString UsageText()
{
    return QStringLiteral("Usage: ledrook [PROFILE] STATEMENT... OUTPUT.iif\n"
                          "Converts bank and credit-card statements (CSV, TXT, XLS, XLSX) into an IIF file.\n"
                          "\n"
                          "  PROFILE     name of a saved column mapping to read the statements with\n"
                          "  STATEMENT   one or more statement files; missing files are skipped\n"
                          "  OUTPUT.iif  the IIF file to write (replaced when it exists)\n"
                          "\n"
                          "  --help      show this text\n"
                          "  --version   show the program name and version\n");
}

} // namespace ledrook
