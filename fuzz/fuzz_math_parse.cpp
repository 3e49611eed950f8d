// libFuzzer target for MathParse: random formula bytes with argument values.
// Input: one byte of flags, then eight bytes per argument value (a double), then the formula.
//   flags bit 0: degrees; bit 1: integer results; bits 2-3: argument count (0 to 3);
//   bit 4: %1 is read through a link; bit 5: OnError is connected.
// %2 answers array and matrix reads and call forms, %3 sends the error signal; unconnected
// arguments take the values left over as the request's chain, the last one as text.
// The seed corpus in fuzz/seeds/fuzz_math_parse holds the formulas of the evaluator's tests in this
// layout.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "evaluator/element_source.h"
#include "evaluator/math_parse.h"
#include "platform/core/convert.h"
#include "platform/core/link.h"
#include "platform/core/message_box.h"

namespace {

using namespace vl;

void Check(bool holds) {
    if (!holds) __builtin_trap();
}

struct Boxes : MessageBoxes {
    void Show(std::string_view text, std::string_view caption, BoxOwner) override {
        Check(!text.empty() && caption == "String-Debug");
    }
};

struct Values : ArraySource, MatrixSource {
    double value = 0;
    bool ReadElement(const Data& index, Data& element) override {
        if (!(index.real >= 0 && index.real < 4)) return false;
        element = Data::Real(value + index.real);
        return true;
    }
    Data ReadElement(std::int64_t row, std::int64_t column) override {
        if (row < 0 || column < 0 || row > 3 || column > 3) return Data();
        return Data::Integer(std::int32_t(row * 4 + column));
    }
};

// %1: answers its value. %2: the array or matrix handle for a read, half the value for a call.
// %3: the error signal with the value's low bits as its code.
struct Sources {
    double first = 0;
    double third = 0;
    std::int32_t arrayHandle = 0;
    std::int32_t matrixHandle = 0;
    int reads = 0;
    void First(Data& d, std::uint16_t) { d = Data::Real(first); }
    void Second(Data& d, std::uint16_t) {
        if (d.Is(Kind::Real)) {
            d = Data::Real(d.real / 2);
            return;
        }
        d = Data::Of(++reads % 2 ? Kind::ArrayHandle : Kind::MatrixHandle);
        d.integer = reads % 2 ? arrayHandle : matrixHandle;
    }
    void Third(Data& d, std::uint16_t) {
        d = Data();
        d.text = "MathParse Exception";
        d.integer = std::int32_t(std::isfinite(third) ? std::fmod(third, 70000.0) : 0);
    }
};

struct Sink {
    int received = 0;
    void In(Data&, std::uint16_t) { ++received; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static Boxes boxes;
    static Values values;
    static Sources sources{0, 0, AddArraySource(values), AddMatrixSource(values)};
    const MessageBoxesScope boxesInUse(boxes);
    DeliveryScope delivery;

    const std::uint8_t flags = data[0];
    const int argCount = (flags >> 2) & 3;
    std::size_t at = 1;
    double args[3] = {};
    for (int k = 0; k < argCount && at + 8 <= size; ++k, at += 8)
        std::memcpy(&args[k], data + at, 8);
    const std::string_view formula(reinterpret_cast<const char*>(data + at), size - at);

    MathParse parser;
    parser.SetArgCount(argCount);
    parser.SetFormula(formula);
    parser.ResultKind = flags & 2 ? ResultKindValue::Integer : ResultKindValue::Real;
    parser.SetDefaultValue(args[0]);
    parser.SetDegrees(flags & 1);
    Sink results;
    Sink errors;
    parser.OnResult = LinkTo<&Sink::In>(results);
    if (flags & 32) parser.OnError = LinkTo<&Sink::In>(errors);
    sources.first = args[0];
    sources.third = args[2];
    if (argCount >= 1 && (flags & 16)) parser.ArgLinks[0] = LinkTo<&Sources::First>(sources);
    if (argCount >= 2) parser.ArgLinks[1] = LinkTo<&Sources::Second>(sources);
    if (argCount >= 3) parser.ArgLinks[2] = LinkTo<&Sources::Third>(sources);

    Data request = Data::Real(args[1]);
    request.Append(Data::String(Text(RealToString(args[2]))));
    const Link calculate = LinkTo<&MathParse::Calculate>(parser);

    // Twice, so that %0 takes the first result or the default.
    for (int round = 0; round < 2; ++round) {
        Data record = request;
        const int before = results.received;
        Fire(calculate, record);
        const bool ok = parser.ErrorCode() == NoError;
        Check(ok == (results.received == before + 1));
        if (ok) {
            Check(parser.ScanPos() == -1);
            Check(std::isfinite(parser.LastResult()));
            Check(parser.ErrorMessage().empty());
        } else {
            Check(parser.ScanPos() >= 0 && std::size_t(parser.ScanPos()) <= formula.size());
            Check(!parser.ErrorMessage().empty());
        }
    }
    return 0;
}
