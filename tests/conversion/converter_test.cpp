// Levels and values against the norms' own tables and the definitions, the usage errors of a
// request, and round trips over the whole range of doubles the formulas allow.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/conversion/converter.h"

namespace vl::conv {
namespace {

// Uses EXPECT, so a failed construction returns null and prints the error instead of stopping the
// test.
std::unique_ptr<Converter> Make(const Request& r) {
    std::string error;
    auto c = Converter::Make(r, error);
    EXPECT_TRUE(c) << error;
    return c;
}

// Starts at NaN, so a converter that could not be made fails every EXPECT_NEAR instead of
// crashing.
double Convert(const Request& r, double x) {
    auto c = Make(r);
    double result = std::nan("");
    if (c) {
        EXPECT_EQ(c->Convert(x, result), Refusal::None) << x;
    }
    return result;
}

// The default request reads m/s and compares it with 5e-8 m/s: 0.05 / 5e-8 = 1e6, and 20 lg 1e6 =
// 120. Likewise 1 g at 100 Hz gives 9.80665 / (2π * 100) = 15.608 mm/s, and 1 µm/s against 1 nm/s
// gives 60.
TEST(Converter, ValuePairsFromNormsAndDefinitions) {
    struct Case {
        const char* what;
        Request request;
        double value;
        double expected;
        int decimals;
    } const cases[] = {
        {"5 cm/s", {}, 0.05, 120, 4},
        {"2.8e-2 m/s", {}, 2.8e-2, 114.9638, 4},
        {"1.4e-2 m/s", {}, 1.4e-2, 108.9432, 4},
        {"1 mm/s re 1 nm/s", {.unit = "mm/s", .ref = "iso"}, 1, 120, 4},
        {"1 m/s2 re 1 um/s2", {.unit = "m/s2", .ref = "iso"}, 1, 120, 4},
        {"0.56 m/s2 re 1 um/s2", {.unit = "m/s2", .ref = "iso"}, 0.56, 114.96, 2},
        {"120 dB back", {.fromDb = true}, 120, 0.05, 12},
        {"84 dB in mm/s", {.unit = "mm/s", .fromDb = true}, 84, 0.792446596230557, 12},
        {"1 g at 100 Hz", {.unit = "g", .freq = "100", .as = "mm/s", .noDb = true}, 1, 15.608, 3},
        {"2 inch pp at 1 Hz: a pp velocity",
         {.unit = "in", .form = "pp", .freq = "1", .as = "in/s", .noDb = true},
         2,
         4 * M_PI,
         12},
        {"acceleration level of 10 mm/s at 50 Hz re 1 um/s2",
         {.unit = "mm/s", .ref = "iso", .freq = "50", .as = "m/s2"},
         10,
         20 * std::log10(0.01 * 2 * M_PI * 50 / 1e-6),
         9},
        {"the ship norm's reference as a number", {.unit = "m/s2", .ref = "3e-4"}, 3e-4, 0, 12},
        {"µm spelled with the micro sign", {.unit = "\xC2\xB5m/s", .ref = "iso"}, 1, 60, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tolerance is half a unit in the last decimal listed: 4 decimals allow 5e-5.
        EXPECT_NEAR(Convert(c.request, c.value), c.expected, 0.5 * std::pow(10.0, -c.decimals));
    }
}

// Shifts between readings of the same numbers: a constant number of dB at every value.
TEST(Converter, LevelShiftsBetweenReferencesAndForms) {
    // 20 lg (5e-8 / 1e-9) = 33.9794, 20 lg √2 = 3.0103 and 20 lg (2√2) = 9.0309, while -20 dB
    // means the ANSI reference is ten times the ISO one.
    struct Case {
        const char* what;
        Request a, b;
        double shift;  // level a minus level b
        int decimals;
    } const cases[] = {
        {"re 1 nm/s against re 5e-8 m/s", {.ref = "iso"}, {}, 33.9794, 4},
        {"re 1 uin/s against re 5e-8 m/s", {.ref = "uin"}, {}, 5.8827, 4},
        {"rms against peak", {}, {.form = "peak"}, 3.0103, 4},
        {"rms against peak-to-peak", {}, {.form = "pp"}, 9.0309, 4},
        {"ANSI against ISO acceleration",
         {.unit = "m/s2", .ref = "ansi"},
         {.unit = "m/s2", .ref = "iso"},
         -20,
         9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Values spread over six decades show that the shift is a constant and does not depend on
        // the level.
        for (double v : {1e-6, 1e-3, 0.05, 2.0}) {
            EXPECT_NEAR(Convert(c.a, v) - Convert(c.b, v), c.shift,
                        0.5 * std::pow(10.0, -c.decimals))
                << v;
        }
    }
}

TEST(Converter, RequestsThatCannotBeMet) {
    // Each message is matched as a substring, so the wording around it may change without breaking
    // the test. "1e-320" is rejected like zero because it lies below the normal doubles.
    struct Case {
        Request request;
        const char* message;  // a part of it
    } const cases[] = {
        {{.unit = "furlong/s"}, "unknown unit \"furlong/s\""},
        {{.form = "crest"}, "unknown form"},
        {{.ref = "jis"}, "the preset jis has no reference for velocity"},
        {{.unit = "mm"}, "the preset gost has no reference for displacement"},
        {{.ref = "abc"}, "neither a preset"},
        {{.ref = "0"}, "above zero"},
        {{.ref = "-5e-8"}, "above zero"},
        {{.ref = "1e-320"}, "above zero"},
        {{.freq = "100"}, "--freq needs --as"},
        {{.freq = "0", .as = "m/s2"}, "above zero"},
        {{.freq = "fast", .as = "m/s2"}, "a frequency in Hz"},
        {{.as = "m/s2"}, "from velocity to acceleration needs --freq"},
        {{.noDb = true}, "--no-db needs --as"},
        {{.fromDb = true, .as = "in/s", .noDb = true}, "--no-db with --from-db"},
        {{.unit = "pm", .ref = "1e300", .form = "pp"}, "leaves the range of doubles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::string error;
        EXPECT_FALSE(Converter::Make(c.request, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(Converter, RefusesWhatHasNoResult) {
    struct Case {
        Request request;
        double value;
        Refusal refusal;
    } const cases[] = {
        {{}, 0, Refusal::NotPositive},
        {{}, -1, Refusal::NotPositive},
        {{}, std::numeric_limits<double>::max(), Refusal::OutOfRange},  // v / 5e-8 overflows
        {{}, std::numeric_limits<double>::infinity(), Refusal::OutOfRange},
        {{}, std::nan(""), Refusal::OutOfRange},
        {{.fromDb = true}, 7000, Refusal::OutOfRange},
        {{.fromDb = true}, -7000, Refusal::OutOfRange},
        {{.fromDb = true}, std::nan(""), Refusal::OutOfRange},
        {{.fromDb = true}, -6100, Refusal::OutOfRange},  // 5e-313 m/s: below the normal doubles
        {{.ref = "1000"}, 1e-306, Refusal::OutOfRange},  // v / ref below the normal doubles
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Starts at 42 to prove that a refusal leaves the result untouched.
        double result = 42;
        EXPECT_EQ(Make(c.request)->Convert(c.value, result), c.refusal);
        EXPECT_EQ(result, 42);
    }
}

// value -> level -> value for every unit, form and reference: wherever both conversions give a
// result it is within 1e-12 relative, and they give one from 1e-290 to 1e290.
TEST(Converter, RoundTripsOverTheWholeRange) {
    const char* const refs[] = {"gost", "iso", "ansi", "jis", "uin", "1", "1000"};
    const char* const forms[] = {"rms", "peak", "pp"};
    int tried = 0;
    for (const Unit& unit : Units()) {
        for (const char* ref : refs) {
            // A preset without a reference for the unit's quantity would fail in Make, as in
            // RequestsThatCannotBeMet, so it is skipped.
            if (IsPresetName(ref) && !FindPreset(ref, unit.quantity)) continue;
            for (const char* form : forms) {
                const Request there{.unit = unit.name, .ref = ref, .form = form};
                Request back = there;
                back.fromDb = true;
                std::string error;
                auto toLevel = Converter::Make(there, error);
                auto toValue = Converter::Make(back, error);
                ASSERT_TRUE(toLevel && toValue) << error;
                // The 0.0625 step is exact in binary, so e reaches 308.25 without drift, and the
                // factor 1.0123456789 keeps x off exact powers of ten.
                for (double e = -308; e <= 308.3; e += 0.0625) {
                    const double x = std::pow(10.0, e) * 1.0123456789;
                    double level = 0, again = 0;
                    const bool both = toLevel->Convert(x, level) == Refusal::None &&
                                      toValue->Convert(level, again) == Refusal::None;
                    if (both) {
                        ++tried;
                        ASSERT_NEAR(again / x, 1, 1e-12)
                            << x << " " << unit.name << " re " << ref << " " << form;
                    } else {
                        // A refusal is allowed only beyond 1e290 at either end; anywhere inside
                        // that range both directions must give a result.
                        ASSERT_TRUE(std::fabs(e) > 290)
                            << x << " " << unit.name << " re " << ref << " " << form;
                    }
                }
            }
        }
    }
    // Guards against the loops silently skipping everything, for example if Units() came back
    // empty.
    EXPECT_GT(tried, 100000);
}

TEST(Converter, ExplainsFormulasAndReference) {
    // Millimetres per second against the iso preset, read as peak, so the formulas show the
    // sqrt(2) factor and the 1e-3 scale.
    const auto c = Make({.unit = "mm/s", .ref = "iso", .form = "peak"});
    const std::string text = c->Explain();
    for (const char* part : {"reference: 1e-09 m/s, iso: ISO 1683:2015", "%1 * sqrt( 2.0 ) / 1e-3",
                             "20.0 * lg( %1 / %2 )"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
    }
    EXPECT_EQ(c->ResultHeader(), "level dB re 1e-09 m/s");
    EXPECT_EQ(Make({.unit = "mm/s", .fromDb = true})->ResultHeader(), "velocity mm/s");
    // The separator argument replaces the decimal point in the reference: 2.54e-08 becomes
    // 2,54e-08.
    EXPECT_EQ(Make({.ref = "uin"})->ResultHeader(','), "level dB re 2,54e-08 m/s");
}

}  // namespace
}  // namespace vl::conv
