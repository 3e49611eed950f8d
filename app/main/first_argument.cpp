#include "app/main/first_argument.h"

namespace vl {

namespace {

// Codes 1 to 32 separate arguments; code 0 ends the text.
bool IsSeparator(char c) noexcept {
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

// Position of the text's end: the first code 0, or the view's end.
std::size_t EndOf(std::string_view text) noexcept {
    const std::size_t zero = text.find('\0');
    return zero == std::string_view::npos ? text.size() : zero;
}

// skip := { separator | '""' } - before an argument, blanks and empty quote pairs go.
std::size_t SkipToArgument(std::string_view text, std::size_t at) noexcept {
    for (;;) {
        while (at < text.size() && IsSeparator(text[at])) ++at;
        if (text.substr(at, 2) != "\"\"") return at;
        at += 2;
    }
}

// argument := { plain | '"' { any } ['"'] } - runs to a separator outside quotes.
std::size_t ArgumentEnd(std::string_view text, std::size_t at) noexcept {
    while (at < text.size() && !IsSeparator(text[at])) {
        if (text[at] == '"') {
            const std::size_t close = text.find('"', at + 1);
            at = close == std::string_view::npos ? text.size() : close + 1;
        } else {
            ++at;
        }
    }
    return at;
}

}  // namespace

std::string_view FirstArgument(std::string_view commandLine) noexcept {
    const std::string_view text = commandLine.substr(0, EndOf(commandLine));
    const std::size_t pathEnd = ArgumentEnd(text, SkipToArgument(text, 0));
    const std::size_t start = SkipToArgument(text, pathEnd);
    std::string_view argument = text.substr(start, ArgumentEnd(text, start) - start);
    if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"')
        argument = argument.substr(1, argument.size() - 2);
    return argument;
}

bool AsksForInfo(std::string_view commandLine) noexcept {
    return FirstArgument(commandLine) == "/ih";
}

}  // namespace vl
