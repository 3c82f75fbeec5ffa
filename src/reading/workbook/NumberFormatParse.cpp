// Reading a number format code into sections of tokens.

#include "reading/workbook/NumberFormat.h"

#include <QStringList>

#include <optional>

namespace ledrook {

using detail::FormatSection;
using detail::FormatToken;
using detail::FormatTokenKind;

namespace {

// At most three sections hold numbers: positive, negative and zero. The fourth section is text
// only.
constexpr int kMaxNumberSections = 3;
// A text section is the fourth one, or the last one when it holds "@".
constexpr int kTextSectionIndex = 3;

/// A token before the section is known to show a number or a date.
struct RawToken {
    enum class Kind { Literal, Digit, Point, Comma, Percent, Exponent, General, Text, DatePart };
    Kind kind = Kind::Literal;
    QString text;
    // Digit tokens reuse this field for their placeholder character: 0, # or ?.
    QChar letter; // lower-case y, m, d, h, s or 'a' for AM/PM
    int count = 0; // length of a date letter run
    bool elapsed = false; // "[h]", "[mm]", "[ss]"
    // Set for "E+", so positive exponents show their sign.
    bool plus = false;
};

bool IsDateLetter(QChar c)
{
    // Case-insensitive, so "YYYY" and "yyyy" read alike.
    const char16_t lower = c.toLower().unicode();
    return lower == u'y' || lower == u'm' || lower == u'd' || lower == u'h' || lower == u's';
}

// Splits at semicolons that stand outside quotes and brackets and are not escaped by a backslash.
// The quotes, brackets and escapes are kept for Tokenize, so 0;"a;b" gives two sections.
QStringList SplitSections(QStringView code)
{
    QStringList sections;
    QString current;
    QChar closing;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        // Inside quotes or brackets every character, ';' included, is copied until the closing
        // character.
        if (!closing.isNull()) {
            if (c == closing)
                closing = QChar();
        } else if (c == u'"') {
            closing = u'"';
        } else if (c == u'[') {
            closing = u']';
        } else if (c == u'\\' && i + 1 < code.size()) {
            current += c;
            current += code[++i];
            continue;
        } else if (c == u';') {
            sections.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    sections.append(current);
    return sections;
}

RawToken Literal(QString text)
{
    RawToken token;
    token.text = std::move(text);
    return token;
}

RawToken OfKind(RawToken::Kind kind)
{
    RawToken token;
    token.kind = kind;
    return token;
}

/// "[$€-407]" shows "€"; "[h]", "[mm]", "[ss]" are elapsed times; colours, conditions and
/// other bracketed words show nothing.
std::optional<RawToken> BracketToken(QStringView content)
{
    // A currency symbol ends at the first dash; the part from the dash on is dropped.
    if (content.startsWith(u'$')) {
        const QStringView symbol = content.mid(1);
        const qsizetype dash = symbol.indexOf(u'-');
        return Literal((dash < 0 ? symbol : symbol.left(dash)).toString());
    }
    if (!content.isEmpty() && IsDateLetter(content[0])) {
        const QChar letter = content[0].toLower();
        // Years and days cannot be elapsed counts, and every letter must match the first: "[mm]"
        // is elapsed minutes, while "[hm]" shows nothing.
        bool same = letter != u'y' && letter != u'd';
        for (const QChar c : content)
            same = same && c.toLower() == letter;
        if (same) {
            RawToken token = OfKind(RawToken::Kind::DatePart);
            token.letter = letter;
            token.count = static_cast<int>(content.size());
            token.elapsed = true;
            return token;
        }
    }
    return std::nullopt;
}

std::vector<RawToken> Tokenize(QStringView s)
{
    std::vector<RawToken> tokens;
    bool seenDigit = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const QChar next = i + 1 < s.size() ? s[i + 1] : QChar();
        if (c == u'"') {
            // An unclosed quote takes the rest of the section as literal text.
            const qsizetype end = s.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? s.size() : end;
            tokens.push_back(Literal(s.mid(i + 1, stop - i - 1).toString()));
            i = stop;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // "\x" shows x, "_x" the width of x (a space), "*x" fills the cell: dropped.
            if (c == u'\\' && !next.isNull())
                tokens.push_back(Literal(QString(next)));
            else if (c == u'_')
                tokens.push_back(Literal(QStringLiteral(" ")));
            // Skips the character that follows, which the escape, width or fill sign consumes.
            ++i;
        } else if (c == u'[') {
            const qsizetype end = s.indexOf(u']', i + 1);
            const qsizetype stop = end < 0 ? s.size() : end;
            if (auto token = BracketToken(s.mid(i + 1, stop - i - 1)))
                tokens.push_back(*token);
            i = stop;
        } else if (s.mid(i, 7).compare(u"General", Qt::CaseInsensitive) == 0) {
            tokens.push_back(OfKind(RawToken::Kind::General));
            i += 6;
        } else if (c == u'0' || c == u'#' || c == u'?') {
            RawToken token = OfKind(RawToken::Kind::Digit);
            token.letter = c;
            tokens.push_back(token);
            seenDigit = true;
        } else if (c == u'.') {
            tokens.push_back(OfKind(RawToken::Kind::Point));
        } else if (c == u',') {
            tokens.push_back(OfKind(RawToken::Kind::Comma));
        } else if (c == u'%') {
            tokens.push_back(OfKind(RawToken::Kind::Percent));
        } else if (c == u'@') {
            tokens.push_back(OfKind(RawToken::Kind::Text));
        } else if ((c == u'E' || c == u'e') && (next == u'+' || next == u'-') && seenDigit) {
            RawToken token = OfKind(RawToken::Kind::Exponent);
            token.plus = next == u'+';
            tokens.push_back(token);
            ++i;
        } else if (s.mid(i, 5).compare(u"AM/PM", Qt::CaseInsensitive) == 0
            || s.mid(i, 3).compare(u"A/P", Qt::CaseInsensitive) == 0) {
            RawToken token = OfKind(RawToken::Kind::DatePart);
            token.letter = u'a';
            tokens.push_back(token);
            i += s.mid(i, 5).compare(u"AM/PM", Qt::CaseInsensitive) == 0 ? 4 : 2;
        } else if (IsDateLetter(c)) {
            RawToken token = OfKind(RawToken::Kind::DatePart);
            token.letter = c.toLower();
            // Collects a run of the same letter in any case, so "yyyy" is one token of count 4.
            // Setting i to j - 1 lets the loop's own step land just after the run.
            qsizetype j = i;
            while (j < s.size() && s[j].toLower() == token.letter)
                ++j;
            token.count = static_cast<int>(j - i);
            tokens.push_back(token);
            i = j - 1;
        } else {
            tokens.push_back(Literal(QString(c)));
        }
    }
    return tokens;
}

/// What a date section shows. An "m" or "mm" right after an hour or right before a second
/// counts minutes; otherwise it is the month.
DateTimeParts DateTimePartsOf(const std::vector<RawToken>& tokens)
{
    // Looks only at date parts, so literals between them, as in "h:mm", do not break the neighbour
    // rule.
    std::vector<const RawToken*> parts;
    for (const RawToken& token : tokens) {
        if (token.kind == RawToken::Kind::DatePart)
            parts.push_back(&token);
    }
    DateTimeParts result;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const RawToken& part = *parts[i];
        const char16_t letter = part.letter.unicode();
        bool minute = false;
        // Three or more m's are always the month, and a bracketed [m] or [mm] is always minutes.
        // "h:mm" and "mm:ss" give minutes, while "dd/mm" gives the month.
        if (letter == u'm' && (part.elapsed || part.count <= 2)) {
            minute = part.elapsed || (i > 0 && parts[i - 1]->letter == u'h')
                || (i + 1 < parts.size() && parts[i + 1]->letter == u's');
        }
        if (letter == u'y' || letter == u'd' || (letter == u'm' && !minute))
            result.date = true;
        else
            result.time = true;
        result.seconds = result.seconds || letter == u's';
        // Elapsed hours make FormatSerialDateTime count hours across days rather than within one
        // day.
        result.elapsedHours = result.elapsedHours || (letter == u'h' && part.elapsed);
    }
    return result;
}

bool AnyDigitIn(const std::vector<RawToken>& tokens, std::size_t from, std::size_t to)
{
    for (std::size_t k = from; k < to; ++k) {
        if (tokens[k].kind == RawToken::Kind::Digit)
            return true;
    }
    return false;
}

FormatToken Token(FormatTokenKind kind)
{
    FormatToken token;
    token.kind = kind;
    return token;
}

FormatToken LiteralToken(QString text)
{
    FormatToken token;
    token.literal = std::move(text);
    return token;
}

/// A number section: commas between integer digits group thousands, commas after the last
/// digit scale by 1000 each; "%" multiplies by 100.
FormatSection NumberSection(const std::vector<RawToken>& raw)
{
    FormatSection section;
    // raw.size() stands for "none found" for both positions.
    std::size_t exponentAt = raw.size();
    std::size_t pointAt = raw.size();
    for (std::size_t k = 0; k < raw.size(); ++k) {
        if (raw[k].kind == RawToken::Kind::Exponent && exponentAt == raw.size())
            exponentAt = k;
        // Only the first point before any exponent is the decimal point; later points become
        // literal dots.
        if (raw[k].kind == RawToken::Kind::Point && pointAt == raw.size() && exponentAt == raw.size())
            pointAt = k;
    }
    // Digit placeholders before integerEnd count as integer places, and those from there up to the
    // exponent count as fraction places; digits after E count as neither.
    const std::size_t integerEnd = std::min(pointAt, exponentAt);
    for (std::size_t k = 0; k < raw.size(); ++k) {
        const RawToken& t = raw[k];
        switch (t.kind) {
        case RawToken::Kind::Literal:
        case RawToken::Kind::DatePart:
            // A slash with digit placeholders on both sides, as in "# ?/?", marks a fraction
            // section, which RenderNumberSection shows as General.
            section.fraction = section.fraction
                || (t.text == u"/" && AnyDigitIn(raw, 0, k) && AnyDigitIn(raw, k + 1, raw.size()));
            section.tokens.push_back(LiteralToken(t.text));
            break;
        case RawToken::Kind::Digit: {
            FormatToken token = Token(FormatTokenKind::Digit);
            token.placeholder = t.letter;
            section.tokens.push_back(token);
            section.hasDigits = true;
            if (k < integerEnd)
                ++section.integerPlaceholders;
            else if (k < exponentAt)
                ++section.fractionPlaceholders;
            break;
        }
        case RawToken::Kind::Point:
            section.tokens.push_back(
                k == pointAt ? Token(FormatTokenKind::DecimalPoint) : LiteralToken(QStringLiteral(".")));
            break;
        case RawToken::Kind::Comma:
            // A comma with digits on both sides inside the integer part groups thousands. A comma
            // with digits before it but none after it up to the exponent scales the value instead.
            // "#,##0,," both groups and divides by a million, and any other comma shows nothing.
            if (k < integerEnd && AnyDigitIn(raw, 0, k) && AnyDigitIn(raw, k + 1, integerEnd))
                section.grouping = true;
            else if (AnyDigitIn(raw, 0, k) && !AnyDigitIn(raw, k + 1, exponentAt))
                ++section.thousandsScale;
            break;
        case RawToken::Kind::Percent:
            ++section.percentCount;
            section.tokens.push_back(LiteralToken(QStringLiteral("%")));
            break;
        case RawToken::Kind::Exponent: {
            FormatToken token = Token(FormatTokenKind::Exponent);
            token.exponentPlus = t.plus;
            section.tokens.push_back(token);
            // Only the first exponent marker makes the section an exponent section.
            section.hasExponent = section.hasExponent || k == exponentAt;
            break;
        }
        case RawToken::Kind::General:
            section.tokens.push_back(Token(FormatTokenKind::General));
            break;
        case RawToken::Kind::Text:
            section.tokens.push_back(Token(FormatTokenKind::TextPlaceholder));
            section.hasText = true;
            break;
        }
    }
    return section;
}

// A section whose date parts make DateTimeParts::Any() true keeps no tokens, so its number tokens
// are ignored.
FormatSection ParseSection(QStringView text)
{
    const std::vector<RawToken> raw = Tokenize(text);
    FormatSection section;
    section.dateTime = DateTimePartsOf(raw);
    if (section.dateTime.Any())
        return section;
    return NumberSection(raw);
}

} // namespace

NumberFormat NumberFormat::Parse(QStringView code)
{
    NumberFormat format;
    // An empty code reads as General.
    const QStringList texts = SplitSections(code.isEmpty() ? QStringView(u"General") : code);
    for (qsizetype i = 0; i < texts.size() && i <= kTextSectionIndex; ++i) {
        FormatSection section = ParseSection(texts[i]);
        const bool last = i + 1 == texts.size();
        // The fourth section, or a last section holding @, becomes the text section, and sections
        // beyond the fourth are never read. "0.00;@" gives one number section and one text
        // section.
        if (i == kTextSectionIndex || (last && section.hasText))
            format.m_textSection.push_back(std::move(section));
        else if (i < kMaxNumberSections)
            format.m_numberSections.push_back(std::move(section));
    }
    // A code with only a text section, such as "@", still formats numbers through a General
    // section.
    if (format.m_numberSections.empty())
        format.m_numberSections.push_back(ParseSection(u"General"));
    return format;
}

} // namespace ledrook
