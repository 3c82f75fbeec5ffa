#pragma once

// Helpers shared by the benchmarks.

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QtGlobal>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

namespace ledrook::bench {

/// The resident set of the process in bytes, after returning freed heap memory to the system.
inline qint64 ResidentBytes()
{
    malloc_trim(0);
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<qint64>(resident) * sysconf(_SC_PAGESIZE);
}

/// The shared statement generator: $LEDROOK_STATEMENT_GENERATOR, else make_statement.py in
/// shared/bench beside the source tree.
inline QString StatementGenerator()
{
    const QString path = qEnvironmentVariable("LEDROOK_STATEMENT_GENERATOR");
    if (!path.isEmpty())
        return path;
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath()
        + QStringLiteral("/../../shared/bench/make_statement.py");
}

/// Writes the statement of `rows` rows in `style` (seed 1) to `path` unless it exists; false
/// when the generator fails. An interrupted run leaves no half-written statement behind.
inline bool EnsureStatement(const QString& path, const QString& style, int rows)
{
    if (QFileInfo::exists(path))
        return true;
    const QString partial = path + QStringLiteral(".part");
    QProcess generator;
    generator.setStandardOutputFile(partial);
    generator.start(QStringLiteral("python3"),
        { StatementGenerator(), QStringLiteral("--rows"), QString::number(rows), QStringLiteral("--style"),
            style, QStringLiteral("--seed"), QStringLiteral("1") });
    if (!generator.waitForFinished(-1) || generator.exitStatus() != QProcess::NormalExit
        || generator.exitCode() != 0) {
        QFile::remove(partial);
        return false;
    }
    return QFile::rename(partial, path);
}

} // namespace ledrook::bench
