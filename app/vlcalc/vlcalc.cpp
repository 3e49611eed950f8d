// vlcalc: the evaluator's formula language on the command line.
//   vlcalc [--degrees] [--integer] FORMULA [ARG...]
// One MathParse with as many argument slots as ARGs, no argument link connected: the ARGs travel
// as the request's chain of text values, so %1, %2 ... take them in the order they are first read.
// FORMULA "-" evaluates every line of standard input in turn with the same object.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "evaluator/math_parse.h"
#include "platform/core/codepage.h"
#include "platform/core/convert.h"
#include "platform/core/link.h"
#include "platform/core/message_box.h"

namespace {

constexpr std::string_view Help =
    "usage: vlcalc [--degrees] [--integer] FORMULA [ARG...]\n"
    "       vlcalc [--degrees] [--integer] - [ARG...]   (one formula per line of standard input)\n"
    "\n"
    "Evaluates FORMULA once and prints the result (15 significant digits); on an error prints\n"
    "the evaluator's message with the error position and exits 1.\n"
    "\n"
    "Operators, loosest first; all left-associative:\n"
    "  <  =  >  <=  >=        comparisons, 1 or 0\n"
    "  +  -\n"
    "  *  /  div  mod         div and mod work on the operands rounded to integers\n"
    "  ^                      power: 2^3^2 is (2^3)^2\n"
    "  - +                    one leading sign: -2^2 is 4; no sign right after an operator\n"
    "  and  or  xor           bind tightest: 1 + 2 and 3 is 1 + (2 and 3)\n"
    "Terms: numbers (12, 1.5, .5, 2e-3, $FF, 0xff), pi, e, (expression), functions, arguments.\n"
    "Functions: sin cos tg ctg arcsin arccos arctg arcctg atan(y, x), sh ch th cth arcsh arcch\n"
    "  arcth arccth, lg ln log(base, x) exp sqr sqrt abs sign, round trunc frac (x [, step]),\n"
    "  min max (x, ...). Names are case-insensitive.\n"
    "Arguments: %1 ... %N take the ARGs; %0 is the previous result (0 at first).\n"
    "Options: --degrees  angles in degrees instead of radians\n"
    "         --integer  the result rounded to a 32-bit integer (ties to even)\n";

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
        std::cout << out << '\n';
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
    std::vector<std::string_view> rest;  // FORMULA, then the ARGs
};

Options ReadOptions(int argc, char** argv) {
    Options o;
    bool optionsEnd = false;
    for (int k = 1; k < argc; ++k) {
        const std::string_view a = argv[k];
        if (!optionsEnd && o.rest.empty()) {
            // Only these exact words are options, so a formula such as -2^2 stays a formula.
            if (a == "--degrees") {
                o.degrees = true;
                continue;
            }
            if (a == "--integer") {
                o.integer = true;
                continue;
            }
            if (a == "--help" || a == "-h") {
                o.help = true;
                continue;
            }
            if (a == "--") {
                optionsEnd = true;
                continue;
            }
        }
        o.rest.push_back(a);
    }
    return o;
}

class Calculator {
  public:
    Calculator(const Options& o) {
        const auto args = std::vector<std::string_view>(o.rest.begin() + 1, o.rest.end());
        parser_.SetArgCount(std::int32_t(args.size()));
        parser_.ResultKind = o.integer ? 0 : 1;
        parser_.SetDefaultValue(0.0);
        parser_.SetDegrees(o.degrees);
        parser_.OnResult = vl::LinkTo<&ResultSink::SetValue>(sink_);
        calculate_ = vl::LinkTo<&vl::MathParse::Calculate>(parser_);
        for (std::size_t k = 0; k < args.size(); ++k) {
            const vl::Data v = vl::Data::String(vl::Text(vl::Utf8ToCp1251(args[k])));
            if (k == 0)
                request_ = v;
            else
                request_.Append(v);
        }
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

}  // namespace

int main(int argc, char** argv) {
    const Options options = ReadOptions(argc, argv);
    if (options.help || options.rest.empty()) {
        std::cout << Help;
        return options.help ? 0 : 2;
    }
    PrintedBoxes boxes;
    const vl::MessageBoxesScope boxesInUse(boxes);
    vl::DeliveryScope delivery;
    Calculator calculator(options);
    if (options.rest[0] != "-") return calculator.Run(options.rest[0]) ? 0 : 1;
    bool allGood = true;
    for (std::string line; std::getline(std::cin, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();  // files written on Windows
        allGood = calculator.Run(line) && allGood;
    }
    return allGood ? 0 : 1;
}
