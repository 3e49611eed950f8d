// vlconv: vibration levels from values and values from levels, for every reference in use,
// one value, a column of lines or a CSV file at a time. Every conversion is a formula of the
// evaluator's language (see --explain).
#include <cstdio>
#include <string>

#include "app/conversion/converter.h"
#include "app/conversion/csv.h"
#include "app/conversion/stream.h"
#include "app/conversion/values.h"
#include "app/vlconv/binary_stdio.h"
#include "app/vlconv/options.h"

namespace {

// These are the exit codes promised in the help text.
enum Exit : int { Converted = 0, SomeBad = 1, Usage = 2 };

void Message(const std::string& text) {
    std::fprintf(stderr, "vlconv: %s\n", text.c_str());
}

int UsageError(const std::string& text) {
    Message(text);
    std::fputs("Try 'vlconv --help'.\n", stderr);
    return Usage;
}

// The values given as arguments, one result a line.
bool ConvertArguments(vl::conv::Converter& c, const vl::conv::Options& o, vl::conv::Writer& out) {
    // A value that fails still gets its line, left empty, so result lines stay one for one with
    // the arguments.
    bool allGood = true;
    std::string why;
    for (const auto& v : o.values) {
        // Arguments always use '.' as the decimal point, whatever --sep says.
        if (ConvertValueText(c, v.text, '.', out.buffer, why) != vl::conv::ValueOutcome::Result) {
            // A failure that gives no reason, such as an empty argument, gets this message.
            if (why.empty()) why = "\"\" is not a number";
            Message("argument " + std::to_string(v.number) + ": " + why);
            allGood = false;
            // The reason is cleared so that it cannot carry over to the next failing value.
            why.clear();
        }
        out.buffer += '\n';
        out.MaybeFlush();
    }
    return allGood;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vl::conv;
    // This must come before any read or write, so that even the first bytes are untranslated.
    SetBinaryStdio();
    Options o;
    std::string error;
    if (!ReadOptions(argc, argv, o, error)) return UsageError(error);
    // Help is handled before the converter is built, so it works even with a bad --unit or --ref.
    if (o.help) {
        std::fputs(HelpText().c_str(), stdout);
        return Converted;
    }
    const auto converter = Converter::Make(o.request, error);
    if (!converter) return UsageError(error);
    if (o.explain) {
        std::fputs(converter->Explain().c_str(), stderr);
        if (o.values.empty() && !o.csv) return Converted;
    }

    FileOutput stdoutOutput(stdout);
    Writer out(stdoutOutput);
    FileInput in(stdin);
    bool allGood = true;
    if (!o.values.empty()) {
        allGood = ConvertArguments(*converter, o, out);
    } else if (o.csv) {
        const CsvOutcome outcome = ConvertCsv(*converter, o.csvOptions, in, out, Message);
        // A missing named column is a usage error (exit 2), not a bad value.
        if (outcome == CsvOutcome::NoColumn)
            return UsageError("no column \"" + o.csvOptions.name + "\" in the first record");
        allGood = outcome == CsvOutcome::Converted;
    } else {
        allGood = ConvertLines(*converter, in, out, Message);
    }
    // An input failure gives exit 1 even when every value read was converted.
    if (in.Failed()) {
        Message("standard input could not be read to its end");
        allGood = false;
    }
    // The Writer's buffer is flushed first, then the C stream; a failure in either gives exit 1.
    if (!out.Flush() || std::fflush(stdout) != 0) {
        Message("the results could not be written");
        return SomeBad;
    }
    return allGood ? Converted : SomeBad;
}
