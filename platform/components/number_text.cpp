/*
 * Checks the number grammar by recursive descent over a scanner that only moves forward. A text
 * that passes is then read by stripping its blanks and handing it to TextToReal.
 */
#include "platform/components/number_text.h"

#include <string>

#include "platform/core/convert.h"

namespace vl {

namespace {

struct Scanner {
    std::string_view text;
    std::size_t pos = 0;

    bool AtEnd() const noexcept { return pos == text.size(); }
    // Past the end Peek answers '\0', which no rule accepts, so every rule stops there without its
    // own bounds check.
    char Peek() const noexcept { return AtEnd() ? '\0' : text[pos]; }
    bool Take(char c) noexcept {
        if (Peek() != c) return false;
        ++pos;
        return true;
    }
};

bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}
bool IsBlank(char c) noexcept {
    return c == ' ' || c == '\t';
}

// digits = digit {digit}; answers how many were read
std::size_t Digits(Scanner& s) noexcept {
    const std::size_t start = s.pos;
    while (IsDigit(s.Peek())) ++s.pos;
    return s.pos - start;
}

// blanks = {" " | "\t"}
void Blanks(Scanner& s) noexcept {
    while (IsBlank(s.Peek())) ++s.pos;
}

// sign = "+" | "-"
bool Sign(Scanner& s) noexcept {
    return s.Take('+') || s.Take('-');
}

// mantissa = digits ["." {digit}] | "." digits
bool Mantissa(Scanner& s) noexcept {
    // A point after digits may stand alone, so "12." passes. A leading point needs digits, so "."
    // fails.
    if (Digits(s) > 0) {
        if (s.Take('.')) Digits(s);
        return true;
    }
    return s.Take('.') && Digits(s) > 0;
}

// exponent = ("e" | "E") blanks [sign blanks] digits
bool Exponent(Scanner& s) noexcept {
    // Blanks are allowed after the e and after the sign, so "1e - 5" passes.
    if (!s.Take('e') && !s.Take('E')) return false;
    Blanks(s);
    if (Sign(s)) Blanks(s);
    return Digits(s) > 0;
}

}  // namespace

// number = [sign] mantissa blanks [exponent] end
bool NumberText(std::string_view text) noexcept {
    Scanner s{text};
    // The sign is optional, so its result is not needed.
    Sign(s);
    if (!Mantissa(s)) return false;
    Blanks(s);
    // Trailing blanks alone are allowed, so "12 " passes.
    if (s.AtEnd()) return true;
    // The exponent must end the text, so "1e5x" fails.
    return Exponent(s) && s.AtEnd();
}

double NumberValue(std::string_view text) {
    // Without blanks the text is read as it is, with no copy.
    if (text.find_first_of(" \t") == std::string_view::npos) return TextToReal(text);
    std::string packed;
    packed.reserve(text.size());
    for (char c : text) {
        // "1 e - 5" becomes "1e-5" before it is read.
        if (!IsBlank(c)) packed += c;
    }
    return TextToReal(packed);
}

}  // namespace vl
