/*
 * Writes a value as one report line, escaping backslash, CR and LF, and reads it back.
 */
#include "tests/e2e/report_text.h"

namespace vl::e2e {

std::string EscapeLine(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string UnescapeLine(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash that ends the text has nothing after it to escape, so it is copied as it
        // stands.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        // Any escape other than r or n yields its own character, so a doubled backslash gives one.
        out += next == 'r' ? '\r' : next == 'n' ? '\n' : next;
    }
    return out;
}

}  // namespace vl::e2e
