// One whole pass of the converter: a keystroke that completes a number, through the check, the
// comparison, the memo's clearing and the evaluator, to the display's image redrawn.
#include <benchmark/benchmark.h>

#include "app/form/converter_form.h"
#include "platform/core/link.h"
#include "platform/core/startup.h"
#include "platform/memory/memory_windows.h"

namespace vl {
namespace {

void KeystrokeToRedrawnDisplay(benchmark::State& state) {
    MemoryWindows windows;
    WindowSystemScope scope(windows);
    ConverterForm form;
    DeliveryScope delivery;
    RunStartup();
    const WindowHandle field = form.VelocityEdit.Handle();
    const WindowHandle display = form.DecibelDisplay.Handle();
    windows.Type(field, "1");
    const int redrawsBefore = windows.RepaintCount(display);
    bool longer = false;
    for (auto _ : state) {  // one keystroke per iteration, each completing a number
        longer = !longer;
        if (longer) {
            windows.TypeChar(field, "2");  // "12": accepted, 141.6 dB
        } else {
            windows.Backspace(field);  // "1": accepted, 146.0 dB
        }
    }
    const int passes = windows.RepaintCount(display) - redrawsBefore;
    if (passes != int(state.iterations()))
        state.SkipWithError("a keystroke did not redraw the display");
    state.SetItemsProcessed(passes);
}
BENCHMARK(KeystrokeToRedrawnDisplay);

}  // namespace
}  // namespace vl

BENCHMARK_MAIN();
