#include "app/CommandLine.h"
#include "services/MyApp.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const ledrook::CommandLineOptions options = ledrook::ParseCommandLine(app.arguments().mid(1));
    switch (options.action) {
    case ledrook::CommandLineOptions::Action::Help:
        std::fputs(qPrintable(ledrook::UsageText()), stdout);
        return 0;
    case ledrook::CommandLineOptions::Action::Version:
        std::printf("%s\n", qPrintable(ledrook::MyApp().Caption()));
        return 0;
    case ledrook::CommandLineOptions::Action::Run:
        break;
    }
    std::fputs(qPrintable(ledrook::UsageText()), stderr);
    return 2;
}
