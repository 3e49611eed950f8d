/*
 * Builds the text printed for --help. It starts with a fixed usage block, then adds three tables
 * read at run time from the conversion library (units, forms and reference presets), then a few
 * examples. Each table row is formatted into a small stack buffer with snprintf and appended. A
 * unit, form or preset added to those tables therefore appears here with no edit to this file.
 * HelpText shares no state and returns a fresh string on every call.
 */
#include <cstdio>

#include "app/conversion/units.h"
#include "app/vlconv/options.h"

namespace vl::conv {

namespace {

// The option names and the exit codes 0, 1 and 2 listed here are the ones options.cpp accepts and
// main returns, so a change to either belongs here too.
constexpr std::string_view Usage =
    "usage: vlconv [OPTIONS] [VALUE...]\n"
    "\n"
    "Vibration levels in dB from values, and values from levels, against any reference in use.\n"
    "Each result is printed on its own line as the number alone (15 significant digits); with\n"
    "no VALUE, the values are read one a line from standard input, and every result line ends\n"
    "as its input line did. A blank line gives a blank line.\n"
    "\n"
    "  --unit U      the unit of the values (of the results with --from-db); default m/s\n"
    "  --ref R       the reference: a preset below or a number in the quantity's SI unit\n"
    "                (m/s, m/s2 or m); default gost\n"
    "  --from-db     the values are levels in dB; print the values in --unit\n"
    "  --form F      what the values of a sine are: rms (default), peak or pp;\n"
    "                a level is always of the RMS value\n"
    "  --as U2       convert a sine's amplitude into U2, then take its level\n"
    "  --freq F      the sine's frequency in Hz, for --as between acceleration, velocity\n"
    "                and displacement (v = a / 2 pi f, d = v / 2 pi f)\n"
    "  --no-db       with --as: print the converted value, not its level\n"
    "  --csv         read CSV (RFC 4180) from standard input; every record is kept as read,\n"
    "                line ends included, and gets one more field with the result\n"
    "  --column C    the column of the values: a number from 1 (default 1) or a header name\n"
    "  --sep S       the field separator (default ,; \\t for tab); with ; numbers are read and\n"
    "                written with a decimal comma\n"
    "  --header, --no-header\n"
    "                whether the first record is a header; by default it is when its cell\n"
    "                in the column is text, and a header gets a header for the new column\n"
    "  --explain     print on standard error the formulas that do the conversion and the\n"
    "                reference with its source; with no values, only that\n"
    "  --help        this text\n"
    "\n"
    "A value that is not a number, not above zero (for a level), or whose result would leave\n"
    "the range of doubles is reported on standard error with its line and column (or argument\n"
    "number); its result is left empty and the others go on. Exit code: 0 when every value was\n"
    "converted, 1 when some were not, 2 on a usage error.\n";

}  // namespace

std::string HelpText() {
    std::string s(Usage);
    // snprintf cuts a row longer than 159 characters and still ends it with a nul, so the buffer
    // cannot be overrun.
    char line[160];
    s += "\nUnits (\"µ\" may stand for \"u\"):\n";
    for (const Unit& u : Units()) {
        // The names are string_views, which need not end in a nul, so each is copied into a
        // std::string before it is handed to %s; %-7s pads to seven columns, and a longer name
        // pushes the rest of its row right.
        std::snprintf(line, sizeof line, "  %-7s %-13s %s\n", std::string(u.name).c_str(),
                      std::string(QuantityName(u.quantity)).c_str(),
                      std::string(u.description).c_str());
        s += line;
    }
    s += "\nForms:\n";
    for (const FormRow& f : Forms()) {
        std::snprintf(line, sizeof line, "  %-7s %s\n", std::string(f.name).c_str(),
                      std::string(f.description).c_str());
        s += line;
    }
    s += "\nPresets of --ref:\n";
    for (const Preset& p : Presets()) {
        // %-8g prints six significant digits in the shorter of fixed or exponent form, so 5e-08
        // shows as "5e-08" padded to eight columns; a preset with more digits is rounded in this
        // listing only.
        std::snprintf(line, sizeof line, "  %-5s %-13s %-8g %-5s %s\n", std::string(p.name).c_str(),
                      std::string(QuantityName(p.quantity)).c_str(), p.value,
                      std::string(SiUnitName(p.quantity)).c_str(), std::string(p.source).c_str());
        s += line;
    }
    // First example: 20 lg(0.001 / 5e-08) = 20 lg 20000 ≈ 86.02. Second: 5e-08 · 10^(84/20) ≈
    // 7.92e-4 m/s, which is 0.792 mm/s.
    s += "\nExamples:\n"
         "  vlconv 0.001                              86.0205999132796 (dB re 5e-08 m/s)\n"
         "  vlconv --from-db --unit mm/s 84           0.792446596230557\n"
         "  vlconv --unit g --freq 100 --as mm/s --no-db 1\n"
         "  vlconv --csv --sep ';' --column v --unit mm/s --ref iso < meas.csv > levels.csv\n";
    return s;
}

}  // namespace vl::conv
