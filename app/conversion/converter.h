// Converter: what one run of vlconv does to each value, as a chain of formula stages built from
// the unit, reference, form and frequency asked for.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/conversion/stage.h"
#include "app/conversion/units.h"

namespace vl::conv {

// The settings as typed; Converter::Make checks them.
struct Request {
    std::string_view unit = "m/s";
    std::string_view ref = "gost";  // a preset name or a number in the quantity's SI unit
    std::string_view form = "rms";
    bool fromDb = false;      // the values are levels; the results are values in `unit`
    std::string_view freq{};  // Hz; empty: none
    std::string_view as{};    // the unit to convert a sine's amplitude into; empty: none
    bool noDb = false;        // with `as`: print the converted value, not its level
};

// Why a value has no result.
enum class Refusal : unsigned char {
    None,
    NotPositive,  // a level of zero or of a negative value
    OutOfRange,   // the value or the result leaves the range of normal doubles
};

class Converter {
  public:
    // Null and a message for `error` when the request cannot be met (a usage error).
    static std::unique_ptr<Converter> Make(const Request& request, std::string& error);

    // Converts one value; on a refusal `result` is left alone.
    Refusal Convert(double x, double& result) {
        if (!ValueAllowed(x))
            return x <= 0 && !inputIsLevel_ ? Refusal::NotPositive : Refusal::OutOfRange;
        for (const auto& stage : stages_) {
            if (stage->Run(x, x) != NoError) return Refusal::OutOfRange;
        }
        if (!ResultAllowed(x)) return Refusal::OutOfRange;
        result = x;
        return Refusal::None;
    }

    // The formulas and the reference with its source, one item a line.
    std::string Explain() const;
    // The header of the result column: "level dB re 5e-08 m/s", "velocity mm/s".
    std::string ResultHeader(char point = '.') const;

  private:
    Converter() = default;
    bool ValueAllowed(double x) const noexcept;
    bool ResultAllowed(double x) const noexcept;
    // Adds a stage run for every value, with its two lines of explanation.
    void AddStage(std::string what, std::string formula, std::string first, double second,
                  std::string secondMeaning);

    std::vector<std::unique_ptr<Stage>> stages_;  // run for every value, in order
    bool inputIsLevel_ = false;
    bool outputIsLevel_ = false;
    std::string header_;   // with '.' as the decimal separator
    std::string explain_;  // what Explain returns
};

// Levels of normal doubles: 20 lg(v) for the smallest and the largest one, rounded inwards. A
// level outside would make 10^(L/20) leave the normal range in a stage.
inline constexpr double MinLevel = -6153.05;
inline constexpr double MaxLevel = 6165.09;

}  // namespace vl::conv
