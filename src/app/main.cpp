#include "app/CommandLine.h"
#include "app/QuietConversion.h"
#include "services/MyApp.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    using namespace ledrook;
    QCoreApplication app(argc, argv);
    const CommandLineOptions options = ParseCommandLine(QCoreApplication::arguments().mid(1));
    try {
        switch (options.action) {
        case CommandLineOptions::Action::Help:
            std::fputs(qPrintable(UsageText()), stdout);
            return kExitSuccess;
        case CommandLineOptions::Action::Version:
            std::printf("%s\n", qPrintable(MyApp().Caption()));
            return kExitSuccess;
        case CommandLineOptions::Action::Invalid:
            std::fprintf(stderr, "ledrook: %s\nTry 'ledrook --help'.\n", qPrintable(options.error));
            return kExitUsage;
        case CommandLineOptions::Action::Convert:
            break;
        }
        return RunQuietConversion(options.arguments);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ledrook: error: %s\n", error.what());
        return kExitNotWritten;
    }
}
