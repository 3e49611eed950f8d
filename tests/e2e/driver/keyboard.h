// Real keyboard input for the window in the foreground, through SendInput: the keys reach the
// program's message queue exactly as a user's would.
#pragma once
#include <string>
#include <string_view>

namespace vl::e2e {

// Types `keys`: plain characters as they stand (UTF-8), named keys in braces with optional
// modifiers, e.g. "0.001", "{TAB}", "{S-TAB}", "{DOWN}", "{END}{S-HOME}{DEL}", "{A-F4}".
// Returns an empty string, or what could not be typed.
std::string TypeKeys(std::string_view keys);

}  // namespace vl::e2e
