// Files: CSV records kept byte for byte with one field added, and one value a line. Each case
// is read in pieces of 1, 2, 7 bytes and whole, so that every block border is crossed.
#include <gtest/gtest.h>

#include <string>

#include "app/conversion/csv.h"
#include "app/conversion/values.h"

namespace vl::conv {
namespace {

// Each case runs once for every size here, and the results must be the same for each size,
// wherever a read happens to end.
const std::size_t Pieces[] = {1, 2, 7, BlockSize};

// Make gets empty settings, and the error text it fills is dropped; both tests dereference the
// result without checking it.
std::unique_ptr<Converter> Gost() {
    std::string error;
    return Converter::Make({}, error);
}

// The results of one run: the written text, and every report message with a newline after each, so
// several reports compare as one string.
struct Captured {
    std::string output;
    std::string messages;
};

// Hands convert a Writer over a TextOutput and a report callback. The inner block ends the Writer
// before text.text is read, so the output is taken only once the writer is gone.
template <class Convert>
Captured Capture(Convert convert) {
    TextOutput text;
    Captured run;
    {
        Writer out(text);
        convert(out, [&](const std::string& m) { run.messages += m + "\n"; });
    }
    run.output = text.text;
    return run;
}

TEST(Csv, KeepsRecordsAndAddsTheResult) {
    const std::string L = "86.0205999132796";  // the level of 0.001 m/s
    struct Case {
        const char* what;
        // column counts fields from 1, and the default takes the first; column 0 with a name picks
        // the field whose header is that name. With sep ';' the decimal separator is a comma, both
        // for reading "0,001" and for writing "86,0205999132796", so "0.001" is refused.
        CsvOptions options;
        std::string input, output, messages;
        // Converted where nothing was reported, SomeBad where a value or a record was reported,
        // and NoColumn where no header field has the asked name, in which case nothing at all is
        // written.
        CsvOutcome outcome;
    } const cases[] = {
        {"a header gets a header",
         {},
         "v\n0.001\n0.05\n",
         "v,level dB re 5e-08 m/s\n0.001," + L + "\n0.05,120\n",
         "",
         CsvOutcome::Converted},
        {"CRLF kept, the last record without a line end",
         {},
         "0.001\r\n0.05",
         "0.001," + L + "\r\n0.05,120",
         "",
         CsvOutcome::Converted},
        {"separators, quotes and a line break inside quotes",
         {.column = 2},
         "\"a, \"\"b\"\"\r\nc\",0.001,\"x,\"\"\"\r\n",
         "\"a, \"\"b\"\"\r\nc\",0.001,\"x,\"\"\"," + L + "\r\n",
         "",
         CsvOutcome::Converted},
        {"a quoted value", {}, "\" 0.05 \"\n", "\" 0.05 \",120\n", "", CsvOutcome::Converted},
        {"an empty cell and a blank line are no values",
         {.column = 2},
         "a,b,c\n1,,3\n\n1,0.05,3\n",
         "a,b,c,level dB re 5e-08 m/s\n1,,3,\n\n1,0.05,3,120\n",
         "",
         CsvOutcome::Converted},
        {"decimal commas with ;",
         {.sep = ';'},
         "v;n\r\n0,001;\"x;y\"\r\n0.001;z\r\n",
         "v;n;level dB re 5e-08 m/s\r\n0,001;\"x;y\";86,0205999132796\r\n0.001;z;\r\n",
         "line 3, column 1: \"0.001\" is not a number (the decimal separator is a comma)\n",
         CsvOutcome::SomeBad},
        {"a bad cell in the middle",
         {.column = 2},
         "1,0.001\n2,abc\n3,-1\n4,0.05\n",
         "1,0.001," + L + "\n2,abc,\n3,-1,\n4,0.05,120\n",
         "line 2, column 3: \"abc\" is not a number\nline 3, column 3: \"-1\" is not above zero\n",
         CsvOutcome::SomeBad},
        {"the column by name",
         {.column = 0, .name = "v"},
         "t,v\n0,0.05\n",
         "t,v,level dB re 5e-08 m/s\n0,0.05,120\n",
         "",
         CsvOutcome::Converted},
        {"no column of that name: nothing written",
         {.column = 0, .name = "w"},
         "t,v\n0,0.05\n",
         "",
         "",
         CsvOutcome::NoColumn},
        {"a record without the column",
         {.column = 2},
         "t,v\n0\n",
         "t,v,level dB re 5e-08 m/s\n0,\n",
         "line 2: no column 2 (the record has 1)\n",
         CsvOutcome::SomeBad},
        {"a header that is not text, forced",
         {.header = HeaderRow::Yes},
         "1\n0.05\n",
         "1,level dB re 5e-08 m/s\n0.05,120\n",
         "",
         CsvOutcome::Converted},
        {"no header: a text in the first record is a bad value",
         {.header = HeaderRow::No},
         "v\n0.05\n",
         "v,\n0.05,120\n",
         "line 1, column 1: \"v\" is not a number\n",
         CsvOutcome::SomeBad},
        {"a quote not closed: kept to the end",
         {},
         "0.05\n\"0.001\n0.05\n",
         "0.05,120\n\"0.001\n0.05\n,",
         "line 2, column 1: the quoted field is not closed\n",
         CsvOutcome::SomeBad},
        {"text after a closing quote",
         {},
         "0.05\n\"0.0\"01\n",
         "0.05,120\n\"0.0\"01,\n",
         "line 2, column 1: text after the closing quote of the field\n",
         CsvOutcome::SomeBad},
        {"a header quoted where it holds the separator",
         {.sep = ' '},
         "v\n0.05\n",
         "v \"level dB re 5e-08 m/s\"\n0.05 120\n",
         "",
         CsvOutcome::Converted},
        {"a lone CR is data",
         {.header = HeaderRow::No},
         "0.05\r0\n",
         "0.05\r0,\n",
         "line 1, column 1: \"0.05?0\" is not a number\n",
         CsvOutcome::SomeBad},
    };
    const auto converter = Gost();
    for (const Case& c : cases) {
        for (std::size_t piece : Pieces) {
            SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece));
            // Set inside the callback, because ConvertCsv runs within Capture and its return value
            // leaves only through this reference.
            CsvOutcome outcome{};
            const Captured run = Capture([&](Writer& out, const Report& report) {
                // A fresh TextInput for every run, so each piece size starts again from the first
                // byte.
                TextInput in(c.input, piece);
                outcome = ConvertCsv(*converter, c.options, in, out, report);
            });
            EXPECT_EQ(run.output, c.output);
            EXPECT_EQ(run.messages, c.messages);
            EXPECT_EQ(outcome, c.outcome);
        }
    }
}

// Each input line gives one output line: the result, or nothing for a blank or bad line, followed
// by that line's own end. CRLF stays CRLF, and a last line without an end gets none. Blanks around
// a number are allowed, but the message column points at the number itself, so " 0" gives column
// 2.
TEST(Lines, OneResultALineEndingAsItsLine) {
    struct Case {
        const char* what;
        std::string input, output, messages;
        bool allGood;
    } const cases[] = {
        {"LF, CRLF, a blank line and blanks around", "0.001\r\n\n  0.05\t\n5e-8",
         "86.0205999132796\r\n\n120\n0", "", true},
        {"bad lines in the middle", "0.05\nabc\n 0\n1e999\n0.05\n", "120\n\n\n\n120\n",
         "line 2, column 1: \"abc\" is not a number\n"
         "line 3, column 2: \"0\" is not above zero\n"
         "line 4, column 1: \"1e999\" is outside the range of doubles\n",
         false},
        {"an over-long line", std::string(5000, '1') + "\n0.05\n", "\n120\n",
         "line 1, column 1: \"1111111111111111111111111111111111111111...\" is not a number\n",
         false},
    };
    const auto converter = Gost();
    for (const Case& c : cases) {
        for (std::size_t piece : Pieces) {
            SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece));
            bool allGood = false;
            const Captured run = Capture([&](Writer& out, const Report& report) {
                TextInput in(c.input, piece);
                // In these cases, allGood is false whenever any line was reported.
                allGood = ConvertLines(*converter, in, out, report);
            });
            EXPECT_EQ(run.output, c.output);
            EXPECT_EQ(run.messages, c.messages);
            EXPECT_EQ(allGood, c.allGood);
        }
    }
}

}  // namespace
}  // namespace vl::conv
