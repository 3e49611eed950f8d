// The web program: the converter's form over the page's DOM. main() builds the form, switches
// event delivery on and shows the window; the page then lives on events, and so do the form and
// its components, which are never freed.
#include "app/form/converter_form.h"
#include "platform/core/link.h"
#include "platform/core/message_box.h"
#include "platform/core/startup.h"
#include "platform/web/web_message_boxes.h"
#include "platform/web/web_window_system.h"

int main() {
    // WebAssembly has no floating-point traps and rounds to nearest: nothing to load here.
    static vl::WebWindowSystem windows;
    static vl::WebMessageBoxes boxes;
    static const vl::WindowSystemScope windowsInUse(windows);
    static const vl::MessageBoxesScope boxesInUse(boxes);
    vl::SetPageWindows(&windows);
    static vl::ConverterForm form;  // every window made, the main hidden
    vl::SetDelivery(true);
    vl::RunStartup();  // shows the form, the focus in the field
    return 0;
}
