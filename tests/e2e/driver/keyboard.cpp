/*
 * Turns a key description into SendInput events. Braced names go through a small table of virtual
 * keys with optional Shift, Ctrl and Alt prefixes. Other text is typed one UTF-8 character at a
 * time, either by its key on the current layout or, when the layout has none, as a Unicode packet.
 * Each key is pressed and released within Chord or SendUnicode, so no key is left down between
 * calls.
 */
#include "tests/e2e/driver/keyboard.h"

#include <windows.h>

#include <array>
#include <string>

#include "tests/e2e/driver/wide_text.h"

namespace vl::e2e {
namespace {

struct NamedKey {
    std::string_view name;
    WORD vk;
    bool extended;  // keys of the grey block carry the extended flag on a real keyboard
};

constexpr std::array<NamedKey, 14> NamedKeys{{
    {"TAB", VK_TAB, false},
    {"ENTER", VK_RETURN, false},
    {"ESC", VK_ESCAPE, false},
    {"BS", VK_BACK, false},
    {"DEL", VK_DELETE, true},
    {"HOME", VK_HOME, true},
    {"END", VK_END, true},
    {"LEFT", VK_LEFT, true},
    {"RIGHT", VK_RIGHT, true},
    {"UP", VK_UP, true},
    {"DOWN", VK_DOWN, true},
    {"PGUP", VK_PRIOR, true},
    {"PGDN", VK_NEXT, true},
    {"F4", VK_F4, false},
}};

void Send(WORD vk, bool up, bool extended) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    // The scan code is looked up so the event carries both codes a real key press would.
    input.ki.wScan = WORD(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    SendInput(1, &input, sizeof input);
}

void SendUnicode(wchar_t ch) {
    std::array<INPUT, 2> inputs{};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        // With KEYEVENTF_UNICODE the character travels in wScan and wVk stays 0. The second event
        // is its release.
        input.ki.wScan = ch;
        input.ki.dwFlags = KEYEVENTF_UNICODE;
    }
    inputs[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Shift, Ctrl and Alt in VkKeyScan's bit order.
void Chord(unsigned modifiers, WORD vk, bool extended) {
    // Modifiers are pressed in bit order and released in reverse: "C-A-DEL" goes Ctrl, Alt, Del
    // down, Del up, Alt up, Ctrl up.
    constexpr std::array<WORD, 3> Modifiers{VK_SHIFT, VK_CONTROL, VK_MENU};
    for (std::size_t i = 0; i < Modifiers.size(); ++i)
        if (modifiers & (1u << i)) Send(Modifiers[i], false, false);
    Send(vk, false, extended);
    Send(vk, true, extended);
    for (std::size_t i = Modifiers.size(); i-- > 0;)
        if (modifiers & (1u << i)) Send(Modifiers[i], true, false);
}

void TypeCharacter(wchar_t ch) {
    const SHORT scan = VkKeyScanW(ch);
    if (scan == -1) return SendUnicode(ch);  // not on the keyboard layout
    // The high byte holds the shift state, of which only Shift, Ctrl and Alt (bits 1, 2, 4) are
    // kept. The low byte is the virtual key.
    Chord(unsigned(scan >> 8) & 7u, WORD(scan & 0xFF), false);
}

// "S-C-A-NAME" -> modifiers and the named key; false when the name is unknown.
bool TypeNamed(std::string_view spec) {
    unsigned modifiers = 0;
    // Strips one-letter prefixes while a name remains after them, so "S-C-TAB" gives modifiers 3
    // and "TAB". An unknown letter adds no modifier.
    while (spec.size() > 2 && spec[1] == '-') {
        const char m = spec[0];
        modifiers |= m == 'S' ? 1u : m == 'C' ? 2u : m == 'A' ? 4u : 0u;
        spec.remove_prefix(2);
    }
    for (const NamedKey& key : NamedKeys) {
        if (key.name != spec) continue;
        Chord(modifiers, key.vk, key.extended);
        return true;
    }
    return false;
}

}  // namespace

std::string TypeKeys(std::string_view keys) {
    std::string refused;
    while (!keys.empty()) {
        if (keys.front() == '{') {
            const std::size_t close = keys.find('}');
            // An unclosed brace refuses the rest of the string as it stands, and nothing more is
            // typed.
            if (close == std::string_view::npos) return refused + std::string(keys);
            const std::string_view name = keys.substr(1, close - 1);
            // An unknown or empty name, such as "{}", is reported back in its braces while typing
            // goes on.
            if (!TypeNamed(name)) refused += "{" + std::string(name) + "}";
            keys.remove_prefix(close + 1);
            continue;
        }
        // One UTF-8 character at a time.
        std::size_t length = 1;
        // Counts the continuation bytes (10xxxxxx) after a lead byte, so "é", bytes C3 A9, has
        // length 2.
        while (length < keys.size() && (static_cast<unsigned char>(keys[length]) & 0xC0) == 0x80)
            ++length;
        // Each wide unit the conversion yields is typed in turn.
        for (wchar_t ch : Utf8ToWide(keys.substr(0, length))) TypeCharacter(ch);
        keys.remove_prefix(length);
    }
    return refused;
}

}  // namespace vl::e2e
