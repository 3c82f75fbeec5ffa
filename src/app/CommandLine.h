#pragma once

// The program's arguments, read into a plain structure that `main` acts on.

#include <QString>
#include <QStringList>

namespace ledrook {

struct CommandLineOptions {
    enum class Action { Help, Version, Run };
    Action action = Action::Run;
    /// The positional arguments, in order: [profile] inputs... [output.iif].
    QStringList arguments;
};

/// Reads the arguments that follow the program name.
CommandLineOptions ParseCommandLine(const QStringList& arguments);

/// The text printed by --help.
QString UsageText();

} // namespace ledrook
