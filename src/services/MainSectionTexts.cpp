#include "services/MainSectionTexts.h"

#include "common/TextLookup.h"

namespace ledrook {

TMainSectionTexts::TMainSectionTexts()
{
    SetTextLookup([this](int id, const QString&) { return id > 0 && id <= 0xFFFF ? Text(id) : QString(); });
}

TMainSectionTexts::~TMainSectionTexts() { SetTextLookup(nullptr); }

void TMainSectionTexts::Translate(quint16 iKey, const QString& value)
{
    // The language applied last keeps its texts where a later one has none.
    if (!value.isEmpty())
        m_texts.insert(iKey, value);
}

TMainSectionTexts& MainSectionTexts()
{
    static auto* texts = new TMainSectionTexts; // outlives every translation pass
    return *texts;
}

} // namespace ledrook
