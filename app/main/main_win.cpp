// The Windows program: start-up, the "/ih" switch, the form class, the message loop, teardown.
#include <windows.h>

#include <xmmintrin.h>

#include <memory>

#include "app/form/converter_form.h"
#include "app/main/first_argument.h"
#include "platform/core/codepage.h"
#include "platform/core/link.h"
#include "platform/core/message_box.h"
#include "platform/core/startup.h"
#include "platform/fatal/fatal_report_win.h"
#include "platform/win32/common_controls_win.h"
#include "platform/win32/message_boxes_win.h"
#include "platform/win32/message_loop_win.h"
#include "platform/win32/wide_text_win.h"
#include "platform/win32/window_system_win.h"

namespace {

// x87: 64-bit mantissa, round to nearest, every exception masked. The evaluator reports each
// floating-point failure as its own calculation error, so no trap may end the program first.
constexpr unsigned short X87ControlWord = 0x133F;
// SSE, which does the double arithmetic on x64: round to nearest, every exception masked.
constexpr unsigned SseControl = 0x1F80;

void LoadFloatingPointControl() noexcept {
    const unsigned short word = X87ControlWord;
    asm volatile("fninit\n\tfldcw %0" : : "m"(word));
    _mm_setcsr(SseControl);
}

void ShowInformation() {
    vl::Win32MessageBoxes boxes(nullptr);
    const vl::MessageBoxesScope boxesInUse(boxes);
    static const std::string text = vl::Utf8ToCp1251("Сделано в Vibrolevel.");
    vl::ShowMessageBox(text, "Vibrolevel Info", vl::BoxOwner::None);
}

// Scopes state the order: the services outlive the form, the form outlives its windows, which
// go when the loop ends, before the components that reported to them.
void RunConverter(HINSTANCE instance) {
    vl::Win32WindowSystem windows(instance);
    vl::Win32MessageBoxes boxes(&windows);
    const vl::WindowSystemScope windowsInUse(windows);
    const vl::MessageBoxesScope boxesInUse(boxes);
    const auto form = std::make_unique<vl::ConverterForm>();  // every window made, the main hidden
    vl::SetDelivery(true);  // the closing form switches it off again
    vl::RunStartup();       // shows the main window, the focus in the field
    vl::RunMessageLoop();
    windows.DestroyApplication();  // the windows go first, then the components
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    vl::InstallFatalErrorReport();
    LoadFloatingPointControl();
    vl::InitCommonControlsLibrary();
    if (vl::AsksForInfo(vl::WideToUtf8(GetCommandLineW()))) {
        ShowInformation();
        return 0;
    }
    RunConverter(instance);
    return 0;
}
