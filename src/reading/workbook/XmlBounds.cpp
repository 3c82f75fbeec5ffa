#include "reading/workbook/XmlBounds.h"

#include "reading/workbook/WorkbookLimits.h"

#include <QStringConverter>
#include <QStringDecoder>
#include <QStringView>

#include <array>
#include <optional>
#include <string_view>

namespace ledrook {

namespace {

/// Scans markup in code units of any width; all that matters is ASCII.
template <typename Unit> class MarkupScan {
public:
    explicit MarkupScan(std::basic_string_view<Unit> text)
        : m_text(text)
    {
    }

    Status Run()
    {
        std::size_t i = m_text.find(Unit('<'));
        while (i != m_text.npos) {
            const Status status = Markup(i);
            if (!status)
                return status;
            i = m_text.find(Unit('<'), i);
        }
        return Status::Ok();
    }

private:
    bool StartsWith(std::size_t i, std::string_view ascii) const
    {
        if (m_text.size() - i < ascii.size())
            return false;
        for (std::size_t k = 0; k < ascii.size(); ++k) {
            if (m_text[i + k] != Unit(ascii[k]))
                return false;
        }
        return true;
    }

    /// The index after `terminator` from `i` on, or the end.
    std::size_t After(std::size_t i, std::string_view terminator) const
    {
        const Unit first = Unit(terminator.front());
        for (i = m_text.find(first, i); i != m_text.npos; i = m_text.find(first, i + 1)) {
            if (StartsWith(i, terminator))
                return i + terminator.size();
        }
        return m_text.size();
    }

    /// Reads the markup at `i` (a '<') and leaves `i` after it.
    Status Markup(std::size_t& i)
    {
        const Unit next = i + 1 < m_text.size() ? m_text[i + 1] : Unit(0);
        if (next != Unit('!') && next != Unit('?') && next != Unit('/'))
            return StartTag(i);
        if (StartsWith(i, "<!--")) {
            i = After(i + 4, "-->");
        } else if (StartsWith(i, "<![CDATA[")) {
            i = After(i + 9, "]]>");
        } else if (StartsWith(i, "<?")) {
            i = After(i + 2, "?>");
        } else if (next == Unit('/')) {
            i = After(i + 2, ">");
            EndTag();
        } else {
            i = After(i + 2, ">");
        }
        return Status::Ok();
    }

    static bool IsSpace(Unit c) { return c == Unit(' ') || c == Unit('\t') || c == Unit('\n') || c == Unit('\r'); }

    /// Counts the attributes of a start tag by their '=' outside quoted values, which may
    /// hold '>', and the namespace declarations among them.
    Status StartTag(std::size_t& i)
    {
        int attributes = 0;
        int declarations = 0;
        std::size_t name = i;
        Unit quote = 0;
        Unit previous = 0;
        for (++i; i < m_text.size(); ++i) {
            const Unit c = m_text[i];
            if (quote != 0) {
                quote = c == quote ? 0 : quote;
            } else if (c == Unit('"') || c == Unit('\'')) {
                quote = c;
            } else if (c == Unit('=')) {
                if (++attributes > workbook_limits::kMaxXmlAttributes)
                    return Status::Fail(QStringLiteral("an XML element with more attributes than a workbook uses"));
                declarations += StartsWith(name, "xmlns") ? 1 : 0;
            } else if (c == Unit('>')) {
                break;
            } else if (IsSpace(previous) && !IsSpace(c)) {
                name = i;
            }
            previous = c;
        }
        i = i < m_text.size() ? i + 1 : i;
        // The reader looks a prefix up through every declaration in scope.
        if (m_declarations + declarations > workbook_limits::kMaxXmlNamespaces)
            return Status::Fail(QStringLiteral("more XML namespaces than a workbook uses"));
        if (previous == Unit('/'))
            return Status::Ok();
        if (m_depth == workbook_limits::kMaxXmlDepth)
            return Status::Fail(QStringLiteral("XML nested deeper than a workbook goes"));
        m_declared[static_cast<std::size_t>(m_depth++)] = declarations;
        m_declarations += declarations;
        return Status::Ok();
    }

    void EndTag()
    {
        if (m_depth > 0)
            m_declarations -= m_declared[static_cast<std::size_t>(--m_depth)];
    }

    std::basic_string_view<Unit> m_text;
    int m_depth = 0;
    /// Namespace declarations of each open element, and of all of them.
    std::array<int, workbook_limits::kMaxXmlDepth> m_declared {};
    int m_declarations = 0;
};

} // namespace

Status CheckXmlBounds(const QByteArray& xml)
{
    // A part in UTF-16 or UTF-32 is scanned as text: its bytes of other characters may look
    // like markup.
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(xml, u'<');
    if (!encoding || *encoding == QStringConverter::Utf8 || *encoding == QStringConverter::Latin1)
        return MarkupScan<char>(std::string_view(xml.constData(), static_cast<std::size_t>(xml.size()))).Run();
    const QString text = QStringDecoder(*encoding).decode(xml);
    return MarkupScan<char16_t>(std::u16string_view(QStringView(text).utf16(), static_cast<std::size_t>(text.size()))).Run();
}

} // namespace ledrook
