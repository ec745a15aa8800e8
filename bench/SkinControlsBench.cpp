// What one paint of the common controls costs: the consoles repaint dozens of
// them when the language or the look changes.
#include "skin/TglzButton.h"
#include "skin/TglzCheckBox.h"
#include "skin/TglzGroupBox.h"
#include "skin/TglzProgressBar.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Makes one control of type T as the child of a parentless window, which deletes it on return,
// gives it the style and size asked for, then times nothing but repeated calls of Render.
template <class T>
void renderOf(benchmark::State& state, TglzUIStyle style, QSize size)
{
    QWidget window;
    auto* w = new T(&window);
    w->setUIStyle(style);
    // Decided at compile time: only a control with a SetCaption taking a QString gets a caption,
    // so the same template also serves controls without one.
    if constexpr (requires { w->SetCaption(QString()); })
        w->SetCaption(QStringLiteral("Setting and Bind"));
    w->resize(size);
    for (auto _ : state)
        benchmark::DoNotOptimize(w->Render());
}

void ButtonMarine(benchmark::State& s) { renderOf<TglzButton>(s, TglzUIStyle::Marine, {80, 27}); }
void ButtonPearlWide(benchmark::State& s) { renderOf<TglzButton>(s, TglzUIStyle::Pearl, {240, 40}); }
void CheckBoxMarine(benchmark::State& s) { renderOf<TglzCheckBox>(s, TglzUIStyle::Marine, {120, 17}); }
void GroupBoxMeadow(benchmark::State& s) { renderOf<TglzGroupBox>(s, TglzUIStyle::Meadow, {300, 200}); }
void ProgressBarAmber(benchmark::State& s) { renderOf<TglzProgressBar>(s, TglzUIStyle::Amber, {400, 16}); }

BENCHMARK(ButtonMarine);
BENCHMARK(ButtonPearlWide);
BENCHMARK(CheckBoxMarine);
BENCHMARK(GroupBoxMeadow);
BENCHMARK(ProgressBarAmber);

} // namespace

// A QApplication must exist before any benchmark makes a widget; without QT_QPA_PLATFORM set, the
// offscreen platform lets this run with no display.
int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
