/*
 * Turns value texts into converted number texts and explains refusals. ConvertValueText reads the
 * number with ReadNumber, hands it to the Converter and appends the result with AppendNumber.
 * ConvertLines drives it line by line from a LineReader into the Writer's buffer, flushing by
 * block, and builds each message from Position and Quoted.
 */
#include "app/conversion/values.h"

#include "app/conversion/number_text.h"

namespace vl::conv {

namespace {

// At most this many bytes of a text are quoted; a 50-byte text shows its first 40 bytes followed
// by "...".
constexpr std::size_t MaxQuoted = 40;

}  // namespace

std::string Position(std::size_t line, std::size_t column) {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
}

std::string Quoted(std::string_view text) {
    std::string s = "\"";
    for (std::size_t k = 0; k < text.size() && k < MaxQuoted; ++k) {
        const unsigned char b = static_cast<unsigned char>(text[k]);
        // Bytes below 32 and DEL become '?' so a message stays on one line.
        s += b < 32 || b == 127 ? '?' : char(b);
    }
    if (text.size() > MaxQuoted) s += "...";
    return s + "\"";
}

ValueOutcome ConvertValueText(Converter& c, std::string_view text, char point, std::string& out,
                              std::string& why) {
    // The trimmed text is used only in messages; ReadNumber still gets the untrimmed text. For
    // example "  1x " is quoted as "1x". An all-blank text is kept as it is.
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    const std::string_view shown = first == text.npos ? text : text.substr(first, last + 1 - first);
    double x = 0;
    switch (ReadNumber(text, point, x)) {
        case NumberRead::Ok:
            break;
        case NumberRead::Empty:
            return ValueOutcome::Empty;
        case NumberRead::NotANumber:
            why = Quoted(shown) + " is not a number";
            if (point == ',') why += " (the decimal separator is a comma)";
            return ValueOutcome::Bad;
        case NumberRead::OutOfRange:
            why = Quoted(shown) + " is outside the range of doubles";
            return ValueOutcome::Bad;
    }
    double result = 0;
    switch (c.Convert(x, result)) {
        case Refusal::None:
            AppendNumber(result, point, out);
            return ValueOutcome::Result;
        case Refusal::NotPositive:
            why = Quoted(shown) + " is not above zero";
            return ValueOutcome::Bad;
        case Refusal::OutOfRange:
            // OutOfRange leaves the switch and gets the message below.
            break;
    }
    why = Quoted(shown) + ": the result would be outside the range of doubles";
    return ValueOutcome::Bad;
}

bool ConvertLines(Converter& c, Input& in, Writer& out, const Report& report) {
    LineReader lines(in);
    std::string_view line, end;
    bool cut = false;
    bool allGood = true;
    std::string why;
    while (lines.Next(line, end, cut)) {
        const ValueOutcome outcome =
            cut ? ValueOutcome::Bad : ConvertValueText(c, line, '.', out.buffer, why);
        if (outcome == ValueOutcome::Bad) {
            if (cut) why = Quoted(line) + " is not a number";
            // The column is 1-based and points at the first non-blank byte, so "  abc" gives
            // column 3; a line with no non-blank byte gives column 1.
            const std::size_t column = line.find_first_not_of(" \t");
            report(Position(lines.LineNumber(), column == line.npos ? 1 : column + 1) + why);
            allGood = false;
        }
        // The line end is written after every line, Bad and Empty included, so the output keeps
        // one line for each input line.
        out.buffer += end;
        out.MaybeFlush();
    }
    return allGood;
}

}  // namespace vl::conv
