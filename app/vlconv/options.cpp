/*
 * Turns the command line into Options in two steps. A scan sorts each argument into a value, a
 * flag or a valued option, and records options in a Collected through member pointers taken from
 * two name tables. Apply then checks the combination as a whole and copies it into Options. Value
 * arguments stay string_views into argv, so argv must outlive the Options. A repeated option
 * overwrites its earlier setting. Every usage error returns false with a message in the error
 * string.
 */
#include "app/vlconv/options.h"

#include <algorithm>
#include <array>

namespace vl::conv {

namespace {

// What the reading collects before it is checked as a whole.
struct Collected {
    // Empty means "not given": ReadOptions refuses an empty value, so no given option can leave
    // one of these empty.
    std::string_view unit, ref, form, freq, as, column, sep;
    bool fromDb = false, noDb = false, csv = false, header = false, noHeader = false;
    bool explain = false, help = false;
};

// Pairs an option name with the Collected field it sets. Adding an option takes one row in a table
// below and one field in Collected.
struct ValuedOption {
    std::string_view name;
    std::string_view Collected::*field;
};

struct Flag {
    std::string_view name;
    bool Collected::*field;
};

constexpr std::array ValuedOptions{
    ValuedOption{"--unit", &Collected::unit}, ValuedOption{"--ref", &Collected::ref},
    ValuedOption{"--form", &Collected::form}, ValuedOption{"--freq", &Collected::freq},
    ValuedOption{"--as", &Collected::as},     ValuedOption{"--column", &Collected::column},
    ValuedOption{"--sep", &Collected::sep},
};

// "-h" and "--help" set the same field.
constexpr std::array Flags{
    Flag{"--from-db", &Collected::fromDb},
    Flag{"--no-db", &Collected::noDb},
    Flag{"--csv", &Collected::csv},
    Flag{"--header", &Collected::header},
    Flag{"--no-header", &Collected::noHeader},
    Flag{"--explain", &Collected::explain},
    Flag{"--help", &Collected::help},
    Flag{"-h", &Collected::help},
};

bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// "-84" and "-.5" are values (levels and numbers), not options.
bool LooksLikeValue(std::string_view a) noexcept {
    // "-84", "-.5" and a lone "-" are values, while "-x" and "--unit" go on to the option lookup,
    // where "-x" is unknown.
    return a.size() < 2 || a[0] != '-' || IsDigit(a[1]) || a[1] == '.';
}

bool ReadSeparator(std::string_view text, char& sep, std::string& error) {
    // "\\t" is the backslash-t typed in a shell.
    if (text == "\\t" || text == "tab") text = "\t";
    // Quotes and line ends would clash with CSV quoting and record ends. Digits, the point, signs
    // and e would read as part of a number.
    const std::string_view refused = "\"\r\n0123456789.+-eE";
    if (text.size() != 1 || refused.find(text[0]) != refused.npos) {
        error = "--sep " + std::string(text) +
                ": one character is wanted, not a quote, digit, sign, point or e (tab: \\t)";
        return false;
    }
    sep = text[0];
    return true;
}

bool ReadColumn(std::string_view text, CsvOptions& csv, std::string& error) {
    if (text.empty()) {
        error = "--column needs a number from 1 or a header name";
        return false;
    }
    // Any non-digit makes the text a header name: "v", and also "-1" when it is given as the value
    // of --column.
    if (!std::all_of(text.begin(), text.end(), IsDigit)) {
        csv.name = text;
        csv.column = 0;
        return true;
    }
    csv.column = 0;
    for (char c : text) {
        csv.column = csv.column * 10 + std::size_t(c - '0');
        // Stopping past a million keeps the size_t from overflowing: "9999999999" stops at
        // 9999999.
        if (csv.column > 1000000) break;  // no file has that many columns
    }
    // "0" and "000" both end here.
    if (csv.column == 0) {
        error = "--column counts from 1";
        return false;
    }
    return true;
}

// Checks the combination and fills `o`.
bool Apply(const Collected& c, Options& o, std::string& error) {
    Request& r = o.request;
    // unit, ref and form replace the Request's defaults only when given, while freq and as are
    // copied even when they are empty.
    if (!c.unit.empty()) r.unit = c.unit;
    if (!c.ref.empty()) r.ref = c.ref;
    if (!c.form.empty()) r.form = c.form;
    r.freq = c.freq;
    r.as = c.as;
    r.fromDb = c.fromDb;
    r.noDb = c.noDb;
    o.csv = c.csv;
    o.explain = c.explain;
    o.help = c.help;
    // The fields above are already copied, so `o` is partly filled whenever Apply returns false.
    const bool csvOnly = !c.column.empty() || !c.sep.empty() || c.header || c.noHeader;
    if (csvOnly && !c.csv) {
        error = "--column, --sep, --header and --no-header go with --csv";
        return false;
    }
    // The scan has already filled o.values before Apply runs, so this check sees the values.
    if (c.csv && !o.values.empty()) {
        error = "--csv reads standard input: no values on the command line";
        return false;
    }
    if (c.header && c.noHeader) {
        error = "--header and --no-header together";
        return false;
    }
    CsvOptions& csv = o.csvOptions;
    csv.header = c.header ? HeaderRow::Yes : c.noHeader ? HeaderRow::No : HeaderRow::Auto;
    if (!c.sep.empty() && !ReadSeparator(c.sep, csv.sep, error)) return false;
    if (!c.column.empty() && !ReadColumn(c.column, csv, error)) return false;
    // This check depends on ReadColumn having run first, because ReadColumn is what sets csv.name.
    if (!csv.name.empty() && c.noHeader) {
        error = "--column " + csv.name + " names a header, and --no-header says there is none";
        return false;
    }
    return true;
}

}  // namespace

bool ReadOptions(int argc, const char* const* argv, Options& options, std::string& error) {
    Collected c;
    bool optionsEnd = false;
    for (int k = 1; k < argc; ++k) {
        const std::string_view a = argv[k];
        // After "--", every argument is a value, even "--unit".
        if (optionsEnd || LooksLikeValue(a)) {
            options.values.push_back({k, a});
            continue;
        }
        if (a == "--") {
            optionsEnd = true;
            continue;
        }
        const std::size_t eq = a.find('=');
        const std::string_view name = a.substr(0, eq);
        const auto flag =
            std::find_if(Flags.begin(), Flags.end(), [&](const Flag& f) { return f.name == name; });
        // "--csv=1" matches a flag name but carries an '=', so it falls through to the valued
        // lookup and is reported as an unknown option.
        if (flag != Flags.end() && eq == a.npos) {
            c.*(flag->field) = true;
            continue;
        }
        const auto valued = std::find_if(ValuedOptions.begin(), ValuedOptions.end(),
                                         [&](const ValuedOption& v) { return v.name == name; });
        if (valued == ValuedOptions.end()) {
            error = "unknown option " + std::string(a);
            return false;
        }
        std::string_view value;
        if (eq != a.npos) {
            value = a.substr(eq + 1);
        } else if (k + 1 < argc) {
            // The next argument is taken whatever it looks like, so "--freq -5" gives "-5" and
            // "--unit --csv" gives the unit "--csv".
            value = argv[++k];
        } else {
            error = std::string(name) + " needs a value";
            return false;
        }
        // "--unit=" is refused the same way as a missing value.
        if (value.empty()) {
            error = std::string(name) + " needs a value";
            return false;
        }
        c.*(valued->field) = value;
    }
    // The combination is checked only once every argument has been read, so the order of options
    // does not matter.
    return Apply(c, options, error);
}

}  // namespace vl::conv
