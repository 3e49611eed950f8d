// evaluator_replay: runs every line of standard input as a formula through one MathParse and
// prints one exact line per formula, so that two builds of the evaluator can be compared byte for
// byte (differential.sh). The formula bytes are taken as they are (Windows-1251), a "\r" included.
//   evaluator_replay [--degrees] [--integer] [--linked]
// Output: "= <result as %a> <integer fired, with --integer> r<reads>" or "E<code> <position>
// r<reads>", where reads counts the calls of the argument links. Arguments: %1 is 0.7 (or -2.5 on
// every third line), %2 and %3 take the request's chain ("1e3" and
// "-0.25" as texts). With --linked, %1 is read through a link, %2 answers array and matrix handles
// to its link and halves what a call sends, and %3 sends the error signal with code 7.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "evaluator/element_source.h"
#include "evaluator/math_parse.h"
#include "platform/core/link.h"
#include "platform/core/message_box.h"

namespace {

using namespace vl;

struct SilentBoxes : MessageBoxes {
    void Show(std::string_view, std::string_view, BoxOwner) override {}
};

struct Elements : ArraySource, MatrixSource {
    bool ReadElement(const Data& index, Data& element) override {
        if (!(index.real >= -2 && index.real < 4)) return false;
        element = Data::Real(index.real * 3 + 0.5);
        return true;
    }
    Data ReadElement(std::int64_t row, std::int64_t column) override {
        if (row < 0 || column < 0 || row > 3 || column > 3) return Data();
        return Data::Integer(std::int32_t(row * 4 + column));
    }
};

struct Sources {
    double first = 0.7;
    int reads = 0;
    int handles = 0;
    std::int32_t arrayHandle = 0;
    std::int32_t matrixHandle = 0;
    void First(Data& d, std::uint16_t) {
        ++reads;
        d = Data::Real(first);
    }
    void Second(Data& d, std::uint16_t) {
        ++reads;
        if (d.Is(Kind::Real)) {
            d = Data::Real(d.real / 2);
            return;
        }
        const bool array = ++handles % 3 != 0;
        d = Data::Of(array ? Kind::ArrayHandle : Kind::MatrixHandle);
        d.integer = array ? arrayHandle : matrixHandle;
    }
    void Third(Data& d, std::uint16_t) {
        ++reads;
        d = Data();
        d.text = "MathParse Exception";
        d.integer = 7;
    }
};

struct Sink {
    Data last;
    void In(Data& d, std::uint16_t) { last = d; }
};

}  // namespace

int main(int argc, char** argv) {
    bool degrees = false;
    bool integer = false;
    bool linked = false;
    for (int k = 1; k < argc; ++k) {
        const std::string_view a = argv[k];
        if (a == "--degrees") {
            degrees = true;
        } else if (a == "--integer") {
            integer = true;
        } else if (a == "--linked") {
            linked = true;
        } else {
            std::fprintf(stderr, "usage: evaluator_replay [--degrees] [--integer] [--linked]\n");
            return 2;
        }
    }
    SilentBoxes boxes;
    SetMessageBoxes(&boxes);
    DeliveryScope delivery;
    Elements elements;
    Sources sources;
    sources.arrayHandle = AddArraySource(elements);
    sources.matrixHandle = AddMatrixSource(elements);
    Sink sink;
    MathParse parser;
    parser.SetArgCount(3);
    parser.ResultKind = integer ? ResultKindValue::Integer : ResultKindValue::Real;
    parser.SetDefaultValue(0.5);
    parser.SetDegrees(degrees);
    parser.OnResult = LinkTo<&Sink::In>(sink);
    if (linked) {
        parser.ArgLinks[0] = LinkTo<&Sources::First>(sources);
        parser.ArgLinks[1] = LinkTo<&Sources::Second>(sources);
        parser.ArgLinks[2] = LinkTo<&Sources::Third>(sources);
    }
    const Link calculate = LinkTo<&MathParse::Calculate>(parser);
    long line = 0;
    for (std::string formula; std::getline(std::cin, formula); ++line) {
        sources.first = line % 3 == 2 ? -2.5 : 0.7;
        sources.reads = 0;
        Data request = Data::Real(sources.first);
        request.Append(Data::String(Text("1e3")));
        request.Append(Data::String(Text("-0.25")));
        sink.last = Data();
        parser.SetFormula(formula);
        Fire(calculate, request);
        char out[128];
        if (parser.ErrorCode() != NoError) {
            std::snprintf(out, sizeof out, "E%d %d r%d\n", parser.ErrorCode(), parser.ScanPos(),
                          sources.reads);
        } else if (integer) {
            std::snprintf(out, sizeof out, "= %a %d r%d\n", parser.LastResult(), sink.last.integer,
                          sources.reads);
        } else {
            std::snprintf(out, sizeof out, "= %a %a r%d\n", parser.LastResult(), sink.last.real,
                          sources.reads);
        }
        std::fputs(out, stdout);
    }
    SetMessageBoxes(nullptr);
    return 0;
}
