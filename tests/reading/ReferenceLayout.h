/*
 * Reference versions of separator detection, CSV line splitting, header-line search, column
 * naming, header-word matching and content scanning, chained by DetectLayout into one TCSVConfig.
 * DetectLayout picks the separator by splitting sample lines with each candidate, then finds the
 * header line with the row-signature and vocabulary rules, and checks that the line looks like a
 * header. MatchHeaderColumns and ScanColumnContents each rebuild the column names with
 * BuildColumnNames and write the names of the chosen columns into the shared config. Regional
 * settings and the parse-as-is switch are global inputs read along the way.
 */
#pragma once

// Plain transcriptions of line splitting and layout detection, one rule after the other: a
// character loop that appends one character at a time, keyword lists passed as texts, every
// recogniser asked every time, names made unique by comparing every pair. The differential
// test and the layout fuzz target compare the production routines with them, so every
// shortcut taken for speed must leave every answer, and every change to the date recogniser's
// state, unchanged.

#include "common/DelphiString.h"
#include "common/RegionalSettings.h"
#include "common/StringLists.h"
#include "reading/AmountHelper.h"
#include "reading/CSVConfig.h"
#include "reading/ColumnRecognition.h"
#include "reading/ConfigFields.h"
#include "reading/DateHelper.h"
#include "reading/IdentifierCells.h"
#include "reading/KeywordLists.h"
#include "reading/MatchHelper.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cmath>

namespace ledrook::reference {

// Splitting ------------------------------------------------------------------------------------

inline void SplitCSVLine(const QString& line, QStringList& fields, QChar separator)
{
    fields.clear();
    // The loop runs over the untrimmed line's length, so the final field is emitted at the last
    // index even when s is shorter: for `a,b  ` (n 5, s `a,b`), indices 3 and 4 add nothing and
    // `b` is emitted at index 4.
    const qsizetype n = line.size();
    // An empty line gives no fields, but a line of blanks still gives one empty field, emitted at
    // its last index.
    if (n == 0)
        return;
    QString s = Trim(line);
    // A Tab separator at the start ends an empty first field: only the blanks before it go.
    if (separator == u'\t' && !s.isEmpty()) {
        qsizetype start = 0;
        // Only blanks other than Tab are skipped, and the loop stops because a non-empty trimmed
        // text holds a non-blank character. For `\tx`, start stays 0 and s becomes `\tx`, which
        // splits into an empty field and `x`.
        while (line[start] != u'\t' && line[start] <= u' ')
            ++start;
        s = line.mid(start, line.indexOf(s, start) - start + s.size());
    }
    // A line wrapped in one pair of quotes is unwrapped only when the inside holds the separator
    // and no quote, so `"a,b"` with a comma splits into `a` and `b`, while a single quoted field
    // keeps its quotes for the stripping further down.
    if (s.size() >= 2 && s.front() == u'"' && s.back() == u'"') {
        const QString inner = s.mid(1, s.size() - 2);
        if (inner.contains(separator) && !inner.contains(u'"'))
            s = inner;
    }
    QString accumulator;
    bool inQuotes = false;
    // An odd number of quotes: a quote opens only where nothing but blanks came before it in
    // the field, and is text elsewhere.
    const bool strayQuote = s.count(u'"') % 2 == 1;
    // Reset at each field end, and set by the first character other than a space once no-break
    // spaces have become spaces.
    bool fieldBegun = false;
    for (qsizetype i = 0; i < n; ++i) {
        // Past the end of s the character is null and adds nothing; those indices only let the
        // final field be emitted.
        QChar c = i < s.size() ? s[i] : QChar();
        if (c.unicode() == 0x00A0 || c.unicode() == 0xC2A0)
            c = u' ';
        const bool isSeparator = i < s.size() && c == separator;
        bool fieldEnded = false;
        // Computed before fieldBegun counts this character, so a quote that is the field's first
        // non-space character still opens quoting.
        const bool literalQuote = c == u'"' && strayQuote && !inQuotes && fieldBegun;
        if (i < s.size() && c != u' ')
            fieldBegun = true;
        if (i >= s.size()) {
            // nothing
        } else if (c == u'"' && !literalQuote) {
            // Inside quotes a doubled quote adds one quote and skips its twin; elsewhere each
            // quote toggles quoting and is dropped.
            if (inQuotes && i + 1 < n && i + 1 < s.size() && s[i + 1] == u'"') {
                accumulator += u'"';
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
        } else if (isSeparator) {
            if (inQuotes)
                accumulator += c;
            else
                fieldEnded = true;
        } else {
            accumulator += c;
        }
        // A field ends at a separator outside quotes or at the line's last index, so an unclosed
        // quote carries separators as text to the end of the line.
        if (fieldEnded || i == n - 1) {
            QString field = Trim(accumulator);
            // Quote pairs are peeled while more than two characters remain: `"x"` becomes `x`, but
            // `""` stays as two quotes.
            while (field.size() > 2 && field.front() == u'"' && field.back() == u'"')
                field = field.mid(1, field.size() - 2);
            fields.append(field);
            accumulator.clear();
            fieldBegun = false;
        }
        // A separator as the very last character adds a trailing empty field: `a,b,` gives `a`,
        // `b` and an empty field.
        if (isSeparator && i == n - 1)
            fields.append(QString());
    }
}

inline QChar DetectFieldSeparator(const QStringList& lines, QChar defaultSeparator)
{
    if (lines.isEmpty())
        return defaultSeparator;
    // The default goes first, so with the strict comparison below it wins every tie; a default
    // outside these four makes five candidates.
    QList<QChar> candidates { u',', u'\t', u';', u'|' };
    candidates.removeOne(defaultSeparator);
    candidates.prepend(defaultSeparator);
    QChar best = defaultSeparator;
    qsizetype bestTotal = -1;
    QStringList fields;
    for (const QChar candidate : candidates) {
        qsizetype total = 0;
        // Only the first 20 lines count, and the candidate with the largest field total wins: for
        // `a;b;c` a comma gives 1 field and a semicolon 3.
        for (qsizetype i = 0; i < std::min<qsizetype>(lines.size(), 20); ++i) {
            reference::SplitCSVLine(ReplaceAll(lines[i], u"; ; ; ; ,", u""), fields, candidate);
            total += fields.size();
        }
        if (total > bestTotal) {
            bestTotal = total;
            best = candidate;
        }
    }
    return best;
}

inline QString RowSignature(const QStringList& fields)
{
    // Each field adds one letter: E empty, D date, N whole amount, F amount with a fraction or a
    // decimal separator, S anything else. Dates are tried before amounts, so a cell both accept
    // counts as D; `7.00` has a whole value but contains a point, so it is F.
    QString signature;
    for (const QString& raw : fields) {
        const QString field = Trim(raw);
        double value = 0;
        if (field.isEmpty())
            signature += u'E';
        else if (TDateHelper::IsDate(field))
            signature += u'D';
        else if (ParseAmount(field, value, true))
            signature += (value != std::trunc(value) || field.contains(u'.')
                             || (Regional().decimalSeparator != u'.'
                                 && field.contains(Regional().decimalSeparator)))
                ? u'F'
                : u'N';
        else
            signature += u'S';
    }
    return signature;
}

// Header line ----------------------------------------------------------------------------------

inline bool IsDateOrAmount(const QString& text)
{
    return TDateHelper::IsDate(text) || IsPlainAmount(text);
}

inline int FindHeaderLine(const QStringList& lines, QChar separator)
{
    // With parse-as-is set the header line is always index 0.
    if (IsParseAsIs())
        return 0;
    int bestScore = 0;
    int result = 0;
    QString firstRowSignature;
    QStringList fields;
    QStringList previousFields;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // Opening-balance and total lines take part neither in scoring nor in the first-row
        // signature test.
        if (TMatchHelper::Match(line, QStringLiteral("\"OPENING BALANCE\""), false, true))
            continue;
        // Index 5 is the character right after the five letters of TOTAL, so a total line is
        // skipped only when that character is a space or a colon.
        if (TMatchHelper::Match(line, QStringLiteral("\"TOTAL\""), false, true) && line.size() > 5
            && (line[5] == u' ' || line[5] == u':'))
            continue;
        reference::SplitCSVLine(line, fields, separator);
        if (i > 0 && firstRowSignature.isEmpty()) {
            reference::SplitCSVLine(lines[i - 1], previousFields, separator);
            const QString previous = reference::RowSignature(previousFields);
            firstRowSignature = reference::RowSignature(fields);
            if ((previous.startsWith(u"ND") || previous.startsWith(u"SD"))
                && firstRowSignature.startsWith(u'D')) {
                result = i;
                continue;
            }
        }
        // Rows whose fields are all empty, such as `,,,`, are passed over.
        bool allEmpty = true;
        for (const QString& field : fields)
            allEmpty = allEmpty && field.isEmpty();
        if (allEmpty)
            continue;
        int score = 0;
        for (const QString& field : fields) {
            if (field.isEmpty())
                continue;
            // A cell that is a date or amount, whole or after its first colon as in a label, a
            // colon and an amount, marks the row as data and rules it out.
            const int colon = Pos(u":", field);
            if (IsDateOrAmount(field)
                || (colon > 0 && IsDateOrAmount(Trim(Copy(field, colon + 1, field.size()))))) {
                score = -1000;
                break;
            }
            if (TMatchHelper::Match(field, keywords::HeaderVocabulary(), false, false))
                ++score;
        }
        // A header needs at least three vocabulary matches, ties keep the earlier line, and
        // scanning stops once index 1001 has been scored.
        if (score > bestScore && score > 2) {
            bestScore = score;
            result = i;
        }
        if (i > 1000)
            break;
    }
    // A best score above zero always comes with a result; a result above zero alone comes from the
    // date-row rule.
    if (bestScore > 0 || result > 0)
        return result;
    // No header scored: the first row of dates or amounts, under the line above it when that
    // line names its columns; a line of its width with digits is an unread row: line 0.
    const auto digits = [](const QString& s) {
        for (const QChar c : s) {
            if (c >= u'0' && c <= u'9')
                return true;
        }
        return false;
    };
    // Only the first row with at least two fields and a date or amount cell decides; lines past
    // index 1000 are not read.
    for (int i = 0; i < lines.size() && i <= 1000; ++i) {
        reference::SplitCSVLine(lines[i], fields, separator);
        if (fields.size() < 2)
            continue;
        bool data = false;
        for (const QString& field : fields) {
            if (IsDateOrAmount(field)) {
                data = true;
                break;
            }
        }
        if (!data)
            continue;
        if (i == 0)
            return 0;
        reference::SplitCSVLine(lines[i - 1], previousFields, separator);
        qsizetype filled = 0;
        // filled is one past the last non-empty field: for `x,,5,` it is 3.
        for (qsizetype k = 0; k < fields.size(); ++k)
            filled = fields[k].isEmpty() ? filled : k + 1;
        bool anyDigits = false;
        for (const QString& field : previousFields)
            anyDigits = anyDigits || digits(field);
        const bool unreadRow = anyDigits && previousFields.size() == fields.size();
        // A line above that is narrower than the filled width cannot name the filled columns, and
        // the row itself, index i, is returned.
        if (previousFields.size() < filled)
            return unreadRow ? 0 : i;
        bool names = true;
        int named = 0;
        // The first name ending in a colon, or holding a digit above a date or amount cell, ends
        // the check; it is counted, later ones are not. For `Date,Amount` above `x,5`, i - 1 is
        // returned; for `3,4` above `5,6`, the first name has a digit and the equal width gives 0.
        for (qsizetype k = 0; k < fields.size() && k < previousFields.size(); ++k) {
            const QString name = Trim(previousFields[k]);
            if (!names || name.isEmpty())
                continue;
            if (name.endsWith(u':') || (!fields[k].isEmpty() && IsDateOrAmount(fields[k]) && digits(name)))
                names = false;
            ++named;
        }
        if (names && named >= 2)
            return i - 1;
        return unreadRow ? 0 : i;
    }
    return 0;
}

inline bool LooksLikeHeader(const QStringList& lines, QChar separator, int lineNumber)
{
    // lineNumber is one-based, like StartLine; 0 or a number past the end is never a header.
    if (lineNumber < 1 || lines.size() < lineNumber)
        return false;
    const QString& line = lines[lineNumber - 1];
    if (Trim(ReplaceAll(line, QString(separator), u"")).isEmpty())
        return false;
    QStringList fields;
    reference::SplitCSVLine(line, fields, separator);
    // A field starting with a bracket, minus or digit and ending with a bracket, minus or digit
    // looks numeric, as `(12)` or `-5`, and rules the line out.
    const QString firsts = QStringLiteral("(-0123456789");
    const QString lasts = QStringLiteral("()-0123456789");
    for (const QString& field : fields) {
        if (!field.isEmpty() && firsts.contains(field.front()) && lasts.contains(field.back()))
            return false;
    }
    for (const QString& field : fields) {
        if (!field.isEmpty() && IsDateOrAmount(field))
            return false;
    }
    return true;
}

// Column names ---------------------------------------------------------------------------------

inline bool BuildColumnNames(const QStringList& lines, QStringList& names, const TCSVConfig& conf)
{
    // Returns false only when StartLine points past the last line, leaving names empty.
    names.clear();
    if (conf.StartLine > 0 && lines.size() < conf.StartLine)
        return false;
    // StartLine is the one-based header line; without the header flag, or for a blank name, column
    // k gets `Field` and k + 1, so the first is Field1.
    if (conf.StartLine > 0) {
        reference::SplitCSVLine(lines[conf.StartLine - 1], names, conf.CFieldSeparator);
        for (qsizetype k = 0; k < names.size(); ++k) {
            if (!conf.CHasHeader || names[k].isEmpty())
                names[k] = QStringLiteral("Field") + QString::number(k + 1);
        }
    }
    if (lines.size() > conf.StartLine) {
        QStringList fields;
        reference::SplitCSVLine(lines[conf.StartLine], fields, conf.CFieldSeparator);
        while (names.size() < fields.size())
            names.append(QStringLiteral("Field") + QString::number(names.size() + 1));
    }
    // Duplicates are found on trimmed ASCII upper case, and each later copy gets its own index
    // from 0 appended: `Date`, `date`, `DATE` become `Date`, `date1`, `DATE2`. The key is
    // refreshed so the new name is compared with later names.
    QStringList keys;
    for (const QString& name : names)
        keys.append(Trim(UpperCaseAscii(name)));
    for (qsizetype i = 0; i < names.size(); ++i) {
        for (qsizetype c = i + 1; c < names.size(); ++c) {
            if (keys[i] == keys[c]) {
                names[c] += QString::number(c);
                keys[c] = Trim(UpperCaseAscii(names[c]));
            }
        }
    }
    return true;
}

// Header matching ------------------------------------------------------------------------------

// A code of the content scan's list, or a debit or credit code between commas.
inline bool IsSignCode(const QString& v)
{
    // Pos is one-based, so a match anywhere counts; the appended comma means v must end where a
    // listed code ends.
    if (Pos(v + u',', QString::fromUtf16(keywords::kIndicatorCodes)) > 0)
        return true;
    // The debit and credit lists match v only where the list has a comma on both sides of it.
    const QString code = u',' + v + u',';
    return QString::fromUtf16(keywords::kDebitCodes).contains(code)
        || QString::fromUtf16(keywords::kCreditCodes).contains(code);
}

// One header-matching role: the config member that receives the column name, the words searched
// for, and the exclusion words with their starts-with flag passed to MatchList. A null member
// leaves the config untouched; the gross and fee roles are written as the split fields only when
// both are found.
struct Role {
    QString TCSVConfig::*field;
    QString words; // empty: the date words of the pass
    QString exclusions;
    bool exclusionsStartWith;
};

inline void MatchHeaderColumns(const QStringList& lines, TCSVConfig& conf)
{
    using namespace keywords;
    ResetConfigKeepFormat(conf, conf);
    // With no lines, every role stays as the reset left it.
    if (lines.isEmpty())
        return;
    QStringList names;
    reference::BuildColumnNames(lines, names, conf);
    // The order is the matching order within a pass, and the special cases below test these
    // indices: 0 date, 1 to 3 money in, money out and amount, 5 payee, 6 memo, 10 category, 16 and
    // 17 gross and fee, 18 indicator, 19 cleared.
    const std::array<Role, 30> roles { {
        { &TCSVConfig::DateField, {}, DateExclusionWords(), false },
        { &TCSVConfig::AmountInField, CreditWords(), {}, false },
        { &TCSVConfig::AmountOutField, DebitWords(), {}, false },
        { &TCSVConfig::AmountField, AmountWords(), AmountExclusionWords(), false },
        { &TCSVConfig::CheckField, CheckWords(), CheckExclusionWords(), false },
        { &TCSVConfig::NameField, PayeeWords(), {}, false },
        { &TCSVConfig::MemoField, MemoWords(), {}, false },
        { &TCSVConfig::BalanceField, BalanceWords(), {}, false },
        { &TCSVConfig::CurrencyField, CurrencyWords(), {}, false },
        { &TCSVConfig::AccountField, AccountNameWords(), {}, false },
        { &TCSVConfig::CategoryField, CategoryWords(), CategoryExclusionWords(), true },
        { &TCSVConfig::ClassField, ClassWords(), {}, false },
        { &TCSVConfig::IIFTypeField, IIFTypeWords(), {}, false },
        { &TCSVConfig::AccountTypeField, AccountTypeWords(), {}, false },
        { &TCSVConfig::AddressField, AddressWords(), {}, false },
        { &TCSVConfig::BankIDField, BankIdWords(), {}, false },
        { nullptr, GrossWords(), {}, false },
        { nullptr, FeeWords(), {}, false },
        { &TCSVConfig::ColumnTypeField, IndicatorWords(), {}, false },
        { &TCSVConfig::ClearedField, ClearedWords(), {}, false },
        { &TCSVConfig::ReferenceField, ReferenceWords(), {}, false },
        { &TCSVConfig::ReimbursedField, ReimbursedWords(), {}, false },
        { &TCSVConfig::InvestmentActionField, InvestmentActionWords(), {}, false },
        { &TCSVConfig::PriceField, PriceWords(), {}, false },
        { &TCSVConfig::SecurityNameField, SecurityNameWords(), {}, false },
        { &TCSVConfig::QuantityField, QuantityWords(), {}, false },
        { &TCSVConfig::CommissionField, CommissionWords(), {}, false },
        { &TCSVConfig::AmountTransferredField, AmountTransferredWords(), {}, false },
        { &TCSVConfig::InvItemFIeld, InvItemWords(), {}, false },
        { &TCSVConfig::TickerField, TickerWords(), {}, false },
    } };
    // Date words per pass: exact in pass 0, starts-with in pass 1, contains in pass 2, in step
    // with the exact and start flags below.
    const std::array<QString, 3> dateWords { ExactDateWords(), StartsWithDateWords(), ContainsDateWords() };
    std::array<int, 30> found;
    found.fill(-1);
    QStringList claimed;
    // Columns whose first 20 data cells hold text and never an amount take no money role;
    // those that hold nothing but debit or credit codes take neither the payee nor the memo.
    QStringList withoutAmounts;
    QStringList onlyCodes;
    // Columns of other texts than codes take no indicator role unless named for codes of any
    // kind; columns of account numbers, IBANs, BICs or references take no describing role.
    QStringList otherThanCodes;
    QStringList identifiers;
    // Columns empty in those rows describe them only where no filled column matches.
    QStringList unfilled;
    for (qsizetype k = 0; k < names.size(); ++k) {
        bool text = false;
        bool amount = false;
        bool other = false;
        bool otherThanScanCodes = false;
        int cells = 0;
        int identifierCells = 0;
        const int first = (conf.CHasHeader ? 1 : 0) + (conf.StartLine > 1 ? conf.StartLine - 1 : 0);
        for (qsizetype i = first; i < lines.size() && i < first + 20; ++i) {
            QStringList fields;
            reference::SplitCSVLine(lines[i], fields, conf.CFieldSeparator);
            if (k < fields.size() && !fields[k].isEmpty()) {
                (IsPlainAmount(fields[k]) ? amount : text) = true;
                // other marks a cell that is in no sign-code list; otherThanScanCodes marks a cell
                // missing from the indicator code list alone.
                if (!IsSignCode(Trim(fields[k]).toUpper()))
                    other = true;
                if (Pos(Trim(fields[k]).toUpper() + u',', QString::fromUtf16(keywords::kIndicatorCodes)) == 0)
                    otherThanScanCodes = true;
                ++cells;
                if (LooksLikeIdentifier(fields[k]))
                    ++identifierCells;
            }
        }
        if (text && !amount)
            withoutAmounts.append(names[k]);
        if (text && !otherThanScanCodes)
            onlyCodes.append(names[k]);
        const QString upperName = UpperCaseAscii(names[k]);
        // A name holding BAI or CODE in ASCII upper case keeps the indicator role open whatever
        // its cells hold.
        if (other && Pos(u"BAI", upperName) == 0 && Pos(u"CODE", upperName) == 0)
            otherThanCodes.append(names[k]);
        // At least four fifths of the filled cells look like identifiers: 4 of 5 gives 20 >= 20,
        // while 3 of 4 gives 15 < 16.
        if (cells > 0 && identifierCells * 5 >= cells * 4)
            identifiers.append(names[k]);
        if (cells == 0)
            unfilled.append(names[k]);
    }
    // A value date is the date column only where no other column is named as a date.
    QStringList valueDates;
    for (const QString& name : names) {
        if (TMatchHelper::Match(name, ValueDateWords(), false, false))
            valueDates.append(UpperCaseFull(name));
    }
    // A role found in an earlier pass is not searched again, so for every role an exact name beats
    // a starts-with one, which beats a contains one.
    for (int pass = 0; pass < 3; ++pass) {
        const bool exact = pass == 0;
        const bool start = pass == 1;
        // Card words are matched first in every pass, against the claimed list; the index found is
        // not kept.
        TMatchHelper::MatchList(names, CardWords(), exact, start, {}, &claimed, {}, false, false);
        for (size_t r = 0; r < roles.size(); ++r) {
            // The amount role is skipped once money in or money out has a column.
            if (found[r] >= 0 || (r == 3 && (found[1] >= 0 || found[2] >= 0)))
                continue;
            const QString& words = roles[r].words.isEmpty() ? dateWords[pass] : roles[r].words;
            if (r >= 1 && r <= 3) {
                // Past the exact pass a money word counts only as a word or the end of one.
                QStringList excluded = claimed + withoutAmounts;
                // A name matching past the exact pass but not as a word or word ending is added to
                // the local exclusions and the search repeats, until a match passes or none is
                // found.
                for (;;) {
                    found[r] = TMatchHelper::MatchList(names, words, exact, start, {}, &excluded,
                        roles[r].exclusions, roles[r].exclusionsStartWith, true);
                    if (found[r] < 0 || exact
                        || TMatchHelper::MatchesAsWord(UpperCaseFull(names[found[r]]), TKeywordList(words), start,
                            TKeywordList(AmountWords())))
                        break;
                    excluded.append(UpperCaseFull(names[found[r]]));
                }
                // A money column is claimed, so later roles and passes pass over it.
                if (found[r] >= 0)
                    claimed.append(UpperCaseFull(names[found[r]]));
                continue;
            }
            // Payee, memo and category never take identifier columns, and payee and memo never
            // take code-only columns; filled columns are tried first, unfilled ones only when none
            // matches. These finds are not added to claimed.
            if (r == 5 || r == 6 || r == 10) {
                QStringList excluded = claimed + identifiers;
                if (r != 10)
                    excluded += onlyCodes;
                QStringList filledOnly = excluded + unfilled;
                found[r] = TMatchHelper::MatchList(names, words, exact, start, {}, &filledOnly, roles[r].exclusions,
                    roles[r].exclusionsStartWith, false);
                if (found[r] < 0)
                    found[r] = TMatchHelper::MatchList(names, words, exact, start, {}, &excluded,
                        roles[r].exclusions, roles[r].exclusionsStartWith, false);
                continue;
            }
            // The date role skips value-date and unfilled columns here; a value date may still
            // become the date after the passes.
            if (r == 0) {
                QStringList excluded = claimed + valueDates + unfilled;
                found[r] = TMatchHelper::MatchList(names, words, exact, start, {}, &excluded, roles[r].exclusions,
                    roles[r].exclusionsStartWith, false);
                if (found[r] >= 0)
                    claimed.append(UpperCaseFull(names[found[r]]));
                continue;
            }
            // The indicator role takes only columns of sign codes or names with BAI or CODE, and
            // claims its column.
            if (r == 18) {
                QStringList excluded = claimed + otherThanCodes;
                found[r] = TMatchHelper::MatchList(names, words, exact, start, {}, &excluded, roles[r].exclusions,
                    roles[r].exclusionsStartWith, false);
                if (found[r] >= 0)
                    claimed.append(UpperCaseFull(names[found[r]]));
                continue;
            }
            // Other roles avoid claimed columns but do not claim their own, so two of them can
            // share one column.
            found[r] = TMatchHelper::MatchList(names, words, exact, start, {}, &claimed, roles[r].exclusions,
                roles[r].exclusionsStartWith, false);
            // The cleared role is tried twice with the same list.
            if (r == 19 && found[r] < 0)
                found[r]
                    = TMatchHelper::MatchList(names, words, exact, start, {}, &claimed, {}, false, false);
        }
    }
    QStringList dateExcluded = claimed + unfilled;
    // Runs only while no date is found and a value-date column exists, repeating the three passes
    // without the value-date exclusion.
    for (int pass = 0; pass < 3 && found[0] < 0 && !valueDates.isEmpty(); ++pass)
        found[0] = TMatchHelper::MatchList(names, dateWords[static_cast<size_t>(pass)], pass == 0, pass == 1, {},
            &dateExcluded, roles[0].exclusions, roles[0].exclusionsStartWith, false);
    // A lone money in or money out column becomes the amount: with only money out found at column
    // 4, found[3] becomes max(-1, 4) = 4 and both sides are cleared.
    if (found[3] < 0 && (found[1] >= 0) != (found[2] >= 0)) {
        found[3] = std::max(found[1], found[2]);
        found[1] = -1;
        found[2] = -1;
    }
    // Each found role receives the column's name, not its index, through its member pointer; null
    // members are skipped.
    for (size_t r = 0; r < roles.size(); ++r) {
        if (roles[r].field && found[r] >= 0)
            conf.*(roles[r].field) = names[found[r]];
    }
    if (found[16] >= 0 && found[17] >= 0) {
        conf.Split1Field = names[found[16]];
        conf.Split2Field = names[found[17]];
    }
}

// Content scan ---------------------------------------------------------------------------------

inline bool ScanColumnContents(const QStringList& lines, TCSVConfig& conf)
{
    // Returns true only when, after some row, every column is in used; it then returns before the
    // money and memo choices below are written. No lines, or no data line past the header, give
    // false.
    if (lines.isEmpty())
        return false;
    QStringList names;
    reference::BuildColumnNames(lines, names, conf);
    const qsizetype n = names.size();
    const int first = (conf.CHasHeader ? 1 : 0) + (conf.StartLine > 1 ? conf.StartLine - 1 : 0);
    if (first >= lines.size())
        return false;
    QStringList used;
    // Columns in used are passed over; each role the scan sets appends its column, and the loop
    // ends early once used covers every name.
    CollectMappedColumns(conf, used);
    QString money1;
    QString money2;
    QString memo;
    qsizetype memoLength = 0;
    bool indicatorDropped = false;
    bool indicatorCodeSeen = false;
    QStringList otherIndicatorValues;
    const QString codes = QString::fromUtf16(keywords::kIndicatorCodes);
    // occurs needs v followed by a comma, so `USD` matches the currency list but `US` does not.
    const auto occurs = [](const QString& v, const QString& list) { return Pos(v + u',', list) > 0; };
    QStringList fields;
    for (qsizetype i = first; i < lines.size(); ++i) {
        if (TMatchHelper::Match(lines[i], QStringLiteral("\"OPENING BALANCE\""), false, false))
            continue;
        reference::SplitCSVLine(lines[i], fields, conf.CFieldSeparator);
        // Short rows are padded so every named column has a cell; fields beyond the names are
        // ignored.
        while (fields.size() < n)
            fields.append(QString());
        // At most one new money column is taken per row.
        bool rowHasMoney = false;
        for (qsizetype k = 0; k < n; ++k) {
            const QString v = Trim(fields[k]).toUpper();
            if (v.isEmpty())
                continue;
            const QString& name = names[k];
            // A column of codes stays the indicator beside two other values at most.
            if (name == conf.ColumnTypeField && IsSignCode(v))
                indicatorCodeSeen = true;
            // Distinct non-code values are collected before the check below: with no code seen the
            // first one drops the indicator; with codes seen, X and Y keep it and a third, Z,
            // drops it.
            if (name == conf.ColumnTypeField && !IsSignCode(v) && !otherIndicatorValues.contains(v))
                otherIndicatorValues.append(v);
            if (name == conf.ColumnTypeField && !IsSignCode(v) && Pos(u"BAI", UpperCaseAscii(name)) == 0
                && Pos(u"CODE", UpperCaseAscii(name)) == 0
                && !(indicatorCodeSeen && otherIndicatorValues.size() <= 2)) {
                // Once dropped, the indicator is never assigned again, and names containing TYPE
                // are no longer passed over.
                conf.ColumnTypeField.clear();
                if (IndexOfText(used, name) >= 0)
                    used.removeAt(IndexOfText(used, name));
                indicatorDropped = true;
            }
            if (IndexOfText(used, name) >= 0)
                continue;
            TDate date = 0;
            // Without a date column a cell must convert with the current date format, and the
            // first such column becomes the date; once one exists, any cell IsDate accepts is only
            // passed over.
            if (conf.DateField.isEmpty() ? TDateHelper::ConvertDate(v, date, TDateHelper::GetCurrentDateFormat(), 0)
                                         : TDateHelper::IsDate(v)) {
                if (conf.DateField.isEmpty()) {
                    conf.DateField = name;
                    used.append(name);
                    DecideDotDateSeparator(lines, names, conf);
                }
                continue;
            }
            const QString cleaned = NormalizeAmountText(v);
            double amount = 0;
            const bool isAmount = ParseAmount(cleaned, amount, true);
            // Money columns are guessed only when the header mapped none, fewer than two are known
            // and this row has given none; any other amount is just passed over.
            if (isAmount && conf.AmountField.isEmpty() && conf.AmountInField.isEmpty()
                && conf.AmountOutField.isEmpty() && (money1.isEmpty() || money2.isEmpty()) && !rowHasMoney) {
                const QChar decimal = Regional().decimalSeparator;
                // With one-based Pos, `12.50` has its point at position 3 of 5, two digits from
                // the end, so it counts as money and `12.5` does not. The column right after
                // money1 also counts.
                const bool money = Pos(u".", cleaned) == cleaned.size() - 2
                    || Pos(u",", cleaned) == cleaned.size() - 2
                    || (!money1.isEmpty() && k > 0 && names[k - 1] == money1)
                    || (decimal != u'.' && Pos(QString(decimal), cleaned) == v.size() - 2);
                if (money) {
                    // The first money column is money1 and a different one money2; a column
                    // already chosen only marks the row.
                    if (name != money1 && name != money2 && money1.isEmpty())
                        money1 = name;
                    else if (name != money1 && name != money2)
                        money2 = name;
                    rowHasMoney = true;
                }
                continue;
            }
            if (v == u"*" && conf.ClearedField.isEmpty()) {
                conf.ClearedField = name;
                used.append(name);
                continue;
            }
            // Three-letter currency codes are passed over while no currency column is set, so they
            // never become the indicator or the memo.
            if (v.size() == 3 && occurs(v, QStringLiteral("EUR,USD,CAD,AUD,GBP,"))
                && conf.CurrencyField.isEmpty())
                continue;
            const bool anyMoney = !conf.AmountInField.isEmpty() || !conf.AmountOutField.isEmpty()
                || !conf.AmountField.isEmpty() || !money1.isEmpty() || !money2.isEmpty();
            // A listed indicator code makes its column the indicator only once some money column
            // is known and while none was dropped.
            if (occurs(v, codes) && anyMoney && conf.ColumnTypeField.isEmpty() && !indicatorDropped) {
                conf.ColumnTypeField = name;
                used.append(name);
                indicatorCodeSeen = true;
                continue;
            }
            // Remaining amounts, dates and huge scientific numbers never choose the memo.
            if (isAmount || TDateHelper::IsDate(v) || IsHugeScientificNumber(v))
                continue;
            if (Pos(u"TYPE", name) > 0 && !indicatorDropped)
                continue;
            if (Pos(u"FLAG", name) > 0 || Pos(u"AMOUNT", name) > 0 || Pos(u"DATE", name) > 0)
                continue;
            // No memo is guessed while a memo or payee column is mapped.
            if (!conf.MemoField.isEmpty() || !conf.NameField.isEmpty())
                continue;
            // The longest non-identifier cell seen picks the memo column; a tie keeps the earlier
            // one.
            if (v.size() > memoLength && !LooksLikeIdentifier(v)) {
                memo = name;
                memoLength = v.size();
            }
        }
        if (used.size() >= n)
            return true;
    }
    if (!money1.isEmpty() && !money2.isEmpty()) {
        // The left column is money out, whichever showed money first.
        const bool swapped = names.indexOf(money2) < names.indexOf(money1);
        conf.AmountOutField = swapped ? money2 : money1;
        conf.AmountInField = swapped ? money1 : money2;
        conf.MoneySides = TMoneySides::ByPosition;
    } else if (!money1.isEmpty()) {
        // With one money column, AmountBesideBalance may name another one; that column is then the
        // amount and money1 the balance.
        const QString amount = AmountBesideBalance(lines, names, conf, money1);
        conf.AmountField = amount.isEmpty() ? money1 : amount;
        if (!amount.isEmpty())
            conf.BalanceField = money1;
    }
    // The guessed memo only fills an empty memo field.
    if (conf.MemoField.isEmpty() && !memo.isEmpty())
        conf.MemoField = memo;
    return false;
}

// Layout ---------------------------------------------------------------------------------------

inline void DetectLayout(const QStringList& lines, const QString& dateFormat, TCSVConfig& conf)
{
    // Separator, start line and header flag are set first, because BuildColumnNames and the scans
    // read them from conf.
    ResetConfig(conf);
    conf.CDateFormat = dateFormat;
    // The regional list separator is the default, which wins ties.
    conf.CFieldSeparator = reference::DetectFieldSeparator(lines, Regional().listSeparator);
    // StartLine is one-based: a header found at index 2 gives 3.
    conf.StartLine = IsParseAsIs() ? 0 : reference::FindHeaderLine(lines, conf.CFieldSeparator) + 1;
    conf.CHasHeader
        = conf.StartLine > 0 && reference::LooksLikeHeader(lines, conf.CFieldSeparator, conf.StartLine);
    // With a header, names are matched first and the content scan only adds roles whose fields it
    // finds empty; the result is ready without review whatever the scan returns. Without one, it
    // is ready only when the scan maps every column.
    if (conf.CHasHeader) {
        reference::MatchHeaderColumns(lines, conf);
        QStringList names;
        reference::BuildColumnNames(lines, names, conf);
        DecideDotDateSeparator(lines, names, conf);
        reference::ScanColumnContents(lines, conf);
        conf.ReadyWithoutReview = true;
    } else {
        conf.ReadyWithoutReview = reference::ScanColumnContents(lines, conf);
    }
}

} // namespace ledrook::reference
