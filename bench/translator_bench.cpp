// Reading and applying a language file: what a language switch costs per translated object.
#include "services/Translator.h"

#include <benchmark/benchmark.h>

namespace {

using namespace ledrook;

/// Counts what it receives, like a window that looks every id up in its table.
class CountingForm : public ITranslatable {
public:
    explicit CountingForm(QString section)
        : m_section(std::move(section))
    {
    }
    void Translate(quint16 iKey, const QString& value) override { m_sum += iKey + value.size(); }
    QString GetTranslateSectionName() const override { return m_section; }
    qint64 Sum() const { return m_sum; }

private:
    QString m_section;
    qint64 m_sum = 0;
};

// Every section of the built-in German file, each read and applied as a language switch does.
void BM_TranslateEverySection(benchmark::State& state)
{
    TTarvellTranslator translator(QStringLiteral("Ledrook"));
    translator.SetLanguage(QStringLiteral("de"));
    CountingForm main(QStringLiteral("TfmMain"));
    CountingForm update(QStringLiteral("TfmSelfUpdate"));
    CountingForm editor(QStringLiteral("TfmSelfTranslate"));
    CountingForm credits(QStringLiteral("credits"));
    for (auto _ : state) {
        translator.Translate(main);
        translator.Translate(update);
        translator.Translate(editor);
        translator.Translate(credits);
        benchmark::DoNotOptimize(main.Sum());
    }
}
BENCHMARK(BM_TranslateEverySection)->Unit(benchmark::kMicrosecond);

// One language switch with the four objects registered.
void BM_SwitchLanguage(benchmark::State& state)
{
    TTarvellTranslator translator(QStringLiteral("Ledrook"));
    CountingForm main(QStringLiteral("TfmMain"));
    CountingForm update(QStringLiteral("TfmSelfUpdate"));
    CountingForm editor(QStringLiteral("TfmSelfTranslate"));
    translator.Translate(main);
    translator.Translate(update);
    translator.Translate(editor);
    bool german = false;
    for (auto _ : state) {
        german = !german;
        translator.SetLanguage(german ? QStringLiteral("de") : QStringLiteral("en"));
        benchmark::DoNotOptimize(main.Sum());
    }
}
BENCHMARK(BM_SwitchLanguage)->Unit(benchmark::kMicrosecond);

} // namespace
