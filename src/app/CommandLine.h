#pragma once

// The program's arguments, read into a plain structure that `main` acts on.

#include <QString>
#include <QStringList>

namespace ledrook {

struct CommandLineOptions {
    enum class Action { Help, Version, Convert, Window, InstallUpdate, Invalid };
    Action action = Action::Convert;
    /// The positional arguments, in order: [profile] inputs... [output.iif]. Without an output
    /// file the window opens with the inputs loaded.
    QStringList arguments;
    /// Why the arguments cannot be used (Action::Invalid); with Action::InstallUpdate what a build
    /// without updates says.
    QString error;
    /// --strict: a conversion with any doubt still writes the file but ends with status 3.
    bool strict = false;
};

/// Reads the arguments that follow the program name. "--" ends the options, so a file whose
/// name starts with "-" can still be given after it.
CommandLineOptions ParseCommandLine(const QStringList& arguments);

/// The text printed by --help.
QString UsageText();

} // namespace ledrook
