// vlcalc: the evaluator's formula language on the command line.
//   vlcalc [--degrees] [--integer] FORMULA [ARG...]
// One MathParse with as many argument slots as ARGs, no argument link connected: the ARGs travel
// as the request's chain of real values, so %1, %2 ... take them in the order they are first read.
// FORMULA "-" evaluates every line of standard input in turn with the same object.
// Results go to standard output, messages to standard error. Exit codes: 0 success, 1 an
// evaluation error (or a result that could not be written), 2 a usage error.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "evaluator/functions.h"
#include "evaluator/math_parse.h"
#include "platform/components/number_text.h"
#include "platform/core/codepage.h"
#include "platform/core/convert.h"
#include "platform/core/link.h"
#include "platform/core/message_box.h"

namespace {

constexpr std::string_view Usage =
    "usage: vlcalc [--degrees] [--integer] FORMULA [ARG...]\n"
    "       vlcalc [--degrees] [--integer] - [ARG...]   (one formula per line of standard input)\n";

constexpr std::string_view Help =
    "\n"
    "Evaluates FORMULA once and prints the result (15 significant digits); on an error prints\n"
    "the evaluator's message with the error position to standard error and exits 1.\n"
    "\n"
    "Operators, loosest first; all left-associative:\n"
    "  <  =  >  <=  >=        comparisons, 1 or 0\n"
    "  +  -\n"
    "  *  /  div  mod         div and mod work on the operands rounded to integers\n"
    "  ^                      power: 2^3^2 is (2^3)^2\n"
    "  - +                    one leading sign: -2^2 is 4; no sign right after an operator\n"
    "  and  or  xor           bind tightest: 1 + 2 and 3 is 1 + (2 and 3)\n"
    "Terms: numbers (12, 1.5, .5, 2e-3, $FF, 0xff), pi, e, (expression), functions, arguments.\n";
constexpr std::string_view HelpTail =
    "Arguments: %1 ... %N take the ARGs; %0 is the previous result (0 at first). Each ARG is a\n"
    "  number as the converter's field takes it (1.5, -2, 5e-3, .5; \".\" is the only separator).\n"
    "Options, before FORMULA: --degrees  angles in degrees instead of radians\n"
    "                         --integer  the result rounded to a 32-bit integer (ties to even)\n"
    "                         --help, -h this text\n"
    "                         --         ends the options (for a FORMULA that starts with --)\n"
    "A FORMULA may start with a single \"-\": -2^2 and -pi are formulas, not options.\n";

// The function list of the help, from the evaluator's own table: "name(arguments)", wrapped.
std::string FunctionList() {
    constexpr std::size_t Width = 96;
    std::string text = "Functions (names in any letter case):\n";
    std::string line = " ";
    for (const vl::Function& f : vl::Functions) {
        const std::string entry = " " + std::string(f.name) + "(" + std::string(f.arguments) + ")";
        if (line.size() + entry.size() > Width) {
            text += line + "\n";
            line = " ";
        }
        line += entry;
    }
    return text + line + "\n";
}

// Prints the evaluator's message box as UTF-8 text, its line break as a newline.
class PrintedBoxes : public vl::MessageBoxes {
  public:
    void Show(std::string_view text, std::string_view, vl::BoxOwner) override {
        const std::string utf8 = vl::Cp1251ToUtf8(text);
        std::string out;
        for (std::size_t k = 0; k < utf8.size(); ++k) {
            if (utf8[k] == '\r' && k + 1 < utf8.size() && utf8[k + 1] == '\n') continue;
            out.push_back(utf8[k]);
        }
        std::cerr << out << '\n';
    }
};

// Receives the results fired on OnResult.
struct ResultSink {
    vl::Data last;
    void SetValue(vl::Data& value, std::uint16_t) { last = value; }
};

struct Options {
    bool degrees = false;
    bool integer = false;
    bool help = false;
    std::string_view formula;
    std::vector<double> args;
    std::string usageError;  // set when the command line cannot be run
};

// One option word and the switch it sets.
struct OptionWord {
    std::string_view word;
    bool Options::*flag;
};
constexpr OptionWord OptionWords[] = {
    {"--degrees", &Options::degrees},
    {"--integer", &Options::integer},
    {"--help", &Options::help},
    {"-h", &Options::help},
};

// An ARG is a number exactly when the converter's field would take it as one.
bool ReadArg(std::string_view text, double& value) {
    if (!vl::NumberText(text)) return false;
    value = vl::NumberValue(text);
    return std::isfinite(value);
}

// Options come before FORMULA; after it every word is an ARG. Every word that starts with "--"
// is an option there, so a mistyped one is reported instead of being evaluated as a formula;
// a single "-" in front keeps its meaning as a sign (-2^2, -pi).
Options ReadOptions(int argc, char** argv) {
    Options o;
    int k = 1;
    for (; k < argc; ++k) {
        const std::string_view a = argv[k];
        if (a == "--") {
            ++k;
            break;
        }
        const OptionWord* known = nullptr;
        for (const OptionWord& w : OptionWords) {
            if (a == w.word) known = &w;
        }
        if (known) {
            o.*(known->flag) = true;
            continue;
        }
        if (a.starts_with("--")) {
            o.usageError = "unknown option '" + std::string(a) + "'";
            return o;
        }
        break;
    }
    if (o.help) return o;
    if (k == argc) {
        o.usageError = "no FORMULA given";
        return o;
    }
    o.formula = argv[k];
    for (int n = 1; ++k < argc; ++n) {
        double value = 0;
        if (!ReadArg(argv[k], value)) {
            o.usageError = "ARG " + std::to_string(n) + " '" + argv[k] + "' is not a number";
            return o;
        }
        o.args.push_back(value);
    }
    return o;
}

class Calculator {
  public:
    explicit Calculator(const Options& o) {
        parser_.SetArgCount(std::int32_t(o.args.size()));
        parser_.ResultKind = o.integer ? vl::ResultKindValue::Integer : vl::ResultKindValue::Real;
        parser_.SetDefaultValue(0.0);
        parser_.SetDegrees(o.degrees);
        parser_.OnResult = vl::LinkTo<&ResultSink::SetValue>(sink_);
        calculate_ = vl::LinkTo<&vl::MathParse::Calculate>(parser_);
        vl::ChainBuilder chain;
        for (double arg : o.args) chain.Add(vl::Data::Real(arg));
        request_ = chain.Take();
    }

    // Evaluates one formula (UTF-8) and prints its result or message; false on an error.
    bool Run(std::string_view formula) {
        parser_.SetFormula(vl::Utf8ToCp1251(formula));
        vl::Data request = request_;
        sink_.last = vl::Data();
        vl::Fire(calculate_, request);
        if (parser_.ErrorCode() != vl::NoError) return false;  // the message box has printed it
        std::cout << vl::Cp1251ToUtf8(vl::ToText(sink_.last)) << '\n';
        return true;
    }

  private:
    vl::MathParse parser_;
    ResultSink sink_;
    vl::Link calculate_;
    vl::Data request_;
};

// Evaluates the one formula, or every line of standard input for "-"; false on any error.
bool RunAll(const Options& options) {
    PrintedBoxes boxes;
    const vl::MessageBoxesScope boxesInUse(boxes);
    vl::DeliveryScope delivery;
    Calculator calculator(options);
    bool allGood = true;
    if (options.formula != "-") {
        allGood = calculator.Run(options.formula);
    } else {
        for (std::string line; std::getline(std::cin, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();  // files written on Windows
            allGood = calculator.Run(line) && allGood;
        }
    }
    return allGood;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ReadOptions(argc, argv);
    if (!options.usageError.empty()) {
        std::cerr << "vlcalc: " << options.usageError
                  << "\nTry 'vlcalc --help' for more information.\n";
        return 2;
    }
    if (options.help) {
        std::cout << Usage << Help << FunctionList() << HelpTail;
        return std::cout.flush() ? 0 : 1;
    }
    const bool allGood = RunAll(options);
    if (!std::cout.flush()) {
        std::cerr << "vlcalc: the result could not be written\n";
        return 1;
    }
    return allGood ? 0 : 1;
}
