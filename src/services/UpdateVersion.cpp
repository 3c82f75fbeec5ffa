/*
 * Parses the version file's "name = value" lines and compares dotted version strings.
 * ReadVersionFile keeps the first value of each of four known names from at most 64 KiB of text.
 * IsNewerVersion parses both strings with ParseVersion, compares their numbers, and then their
 * origins.
 */
#include "services/UpdateVersion.h"

#include "common/DelphiString.h"

#include <QList>

#include <array>
#include <optional>
#include <utility>

namespace ledrook {

namespace {

// More than this is no version file: the rest is not read.
constexpr qsizetype kMaxVersionFileBytes = 64 * 1024;
constexpr qsizetype kMaxVersionNumbers = 8;
// Nine digits keep every number below 10^9, inside int, so toInt cannot overflow.
constexpr qsizetype kMaxDigits = 9;

struct ParsedVersion {
    QList<int> numbers;
    QString origin;
};

std::optional<ParsedVersion> ParseVersion(const QString& text)
{
    const QString trimmed = Trim(text);
    const qsizetype dash = trimmed.indexOf(u'-');
    ParsedVersion parsed;
    parsed.origin = dash < 0 ? QString() : trimmed.mid(dash + 1);
    const QStringList parts = (dash < 0 ? trimmed : trimmed.left(dash)).split(u'.');
    if (parts.size() > kMaxVersionNumbers)
        return std::nullopt;
    for (const QString& part : parts) {
        // An empty part refuses texts like "3..1" or one with a trailing dot.
        if (part.isEmpty() || part.size() > kMaxDigits)
            return std::nullopt;
        for (QChar c : part) {
            if (!IsAsciiDigit(c))
                return std::nullopt;
        }
        parsed.numbers.append(part.toInt());
    }
    return parsed;
}

} // namespace

UpdateVersionInfo ReadVersionFile(const QByteArray& body)
{
    UpdateVersionInfo info;
    const std::array<std::pair<QStringView, QString*>, 4> fields { {
        { u"version", &info.version },
        { u"description", &info.description },
        { u"size", &info.size },
        { u"sha256", &info.sha256 },
    } };
    std::array<bool, fields.size()> seen {};
    // Only the first 64 KiB are decoded, and a line cut there is read as it stands.
    const QString text = QString::fromUtf8(body.left(kMaxVersionFileBytes));
    for (const QString& line : text.split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString name = Trim(QStringView(line).left(equals));
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // seen keeps the first value of each name, so later lines with that name are skipped.
            if (!seen[i] && SameText(name, fields[i].first)) {
                *fields[i].second = Trim(QStringView(line).mid(equals + 1));
                seen[i] = true;
            }
        }
    }
    return info;
}

bool IsNewerVersion(const QString& remote, const QString& local)
{
    const std::optional<ParsedVersion> theirs = ParseVersion(remote);
    const std::optional<ParsedVersion> ours = ParseVersion(local);
    if (!theirs || !ours)
        return false;
    const qsizetype count = std::max(theirs->numbers.size(), ours->numbers.size());
    for (qsizetype i = 0; i < count; ++i) {
        const int a = theirs->numbers.value(i, 0);
        const int b = ours->numbers.value(i, 0);
        if (a != b)
            return a > b;
    }
    // With equal numbers, only a remote with an origin beats a local without one; two origins
    // never rank.
    return !theirs->origin.isEmpty() && ours->origin.isEmpty();
}

} // namespace ledrook
