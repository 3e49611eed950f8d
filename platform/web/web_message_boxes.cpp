/*
 * Converts the Windows-1251 text and caption to UTF-8 for the page's dialog; the owner is ignored.
 */
#include "platform/web/web_message_boxes.h"

#include <string>

#include "platform/core/codepage.h"
#include "platform/web/dom.h"

namespace vl {

void WebMessageBoxes::Show(std::string_view text, std::string_view caption, BoxOwner) {
    const std::string t = Cp1251ToUtf8(text), c = Cp1251ToUtf8(caption);
    vl_dom_message_box(t.data(), int(t.size()), c.data(), int(c.size()));
}

}  // namespace vl
