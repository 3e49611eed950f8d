/*
 * Builds a Converter from a Request and turns it into an ordered chain of Stage formulas that
 * Convert runs on each value. All request errors are checked first, then the reference is found.
 * The reference is turned from SI into the values' unit and form once, and then fixed as %2 of the
 * level stages. The stages are: level to value (--from-db), then the unit stage (--as), then value
 * to level (unless --from-db or --no-db). explain_ gathers the text Explain returns, and header_
 * ends as the result column's heading.
 */
#include "app/conversion/converter.h"

#include <cstdio>
#include <limits>

#include "app/conversion/number_text.h"

namespace vl::conv {

namespace {

// %1 is each value and %2 the reference in the same unit and form; ValueFormula inverts
// LevelFormula, so a level of 0 dB gives the reference itself.
constexpr std::string_view LevelFormula = "20.0 * lg( %1 / %2 )";
constexpr std::string_view ValueFormula = "%2 * 10 ^ ( %1 / 20.0 )";
// 2πf, with %2 the frequency from --freq, bracketed so it can be multiplied, divided or squared as
// one term.
constexpr std::string_view Omega = "( 2.0 * pi * %2 )";

// A reference as the header and the explanation show it: "5e-08".
std::string ShortNumber(double x) {
    char text[32];
    // %.15g keeps 15 significant digits and drops trailing zeros, so 5e-8 prints as 5e-08.
    const int n = std::snprintf(text, sizeof text, "%.15g", x);
    return std::string(text, std::size_t(n));
}

std::string Number(double x) {
    std::string s;
    AppendNumber(x, '.', s);
    return s;
}

bool Normal(double x) noexcept {
    // True only for positive normal doubles: zero, negatives, subnormals, infinities and NaN
    // (whose comparisons are false) all fail.
    return x >= std::numeric_limits<double>::min() && x <= std::numeric_limits<double>::max();
}

// "%1 * 980665e-5", "%1": a value in `unit` times the unit, without a factor of 1.
std::string InSi(std::string formula, const Unit& unit) {
    if (unit.inSi != "1") formula += " * " + std::string(unit.inSi);
    return formula;
}

std::string FromSi(std::string formula, const Unit& unit) {
    if (unit.inSi != "1") formula += " / " + std::string(unit.inSi);
    return formula;
}

std::string UnitAndForm(const Unit& unit, const FormRow& form) {
    std::string s(unit.name);
    if (form.form != Form::Rms) s += " " + std::string(form.name);
    return s;
}

struct Reference {
    double value = 0;  // in the quantity's SI unit
    std::string source;
};

// The --ref for quantity q: a preset's row or a number; false with a message.
bool FindReference(std::string_view ref, Quantity q, Reference& out, std::string& error) {
    if (IsPresetName(ref)) {
        const Preset* p = FindPreset(ref, q);
        if (!p) {
            error = "the preset " + std::string(ref) + " has no reference for " +
                    std::string(QuantityName(q)) + "; give another --ref or a number in " +
                    std::string(SiUnitName(q));
            return false;
        }
        out.value = p->value;
        out.source = std::string(p->name) + ": " + std::string(p->source);
        return true;
    }
    double v = 0;
    if (ReadNumber(ref, '.', v) != NumberRead::Ok || !(v > 0)) {
        error = "--ref " + std::string(ref) +
                ": neither a preset (see --help) nor a number above zero in " +
                std::string(SiUnitName(q));
        return false;
    }
    out.value = v;
    out.source = "given with --ref";
    return true;
}

}  // namespace

void Converter::AddStage(std::string what, std::string formula, std::string first, double second,
                         std::string secondMeaning) {
    // A stage adds two lines: its formula, then what %1 stands for; %2 is described only when the
    // formula uses it, so a unit stage within one quantity names no frequency.
    explain_ += what + ": " + formula + "\n    %1 = " + first;
    if (formula.find("%2") != std::string::npos)
        explain_ += ", %2 = " + Number(second) + " (" + secondMeaning + ")";
    explain_ += "\n";
    stages_.push_back(std::make_unique<Stage>(std::move(formula), second));
}

std::unique_ptr<Converter> Converter::Make(const Request& r, std::string& error) {
    const Unit* unit = FindUnit(r.unit);
    if (!unit) {
        error = "unknown unit \"" + std::string(r.unit) + "\" (see --help)";
        return nullptr;
    }
    const FormRow* form = FindForm(r.form);
    if (!form) {
        error = "unknown form \"" + std::string(r.form) + "\": rms, peak or pp";
        return nullptr;
    }
    const Unit* as = nullptr;
    if (!r.as.empty() && !(as = FindUnit(r.as))) {
        error = "unknown unit \"" + std::string(r.as) + "\" after --as (see --help)";
        return nullptr;
    }
    double freq = 0;
    if (!r.freq.empty() && (ReadNumber(r.freq, '.', freq) != NumberRead::Ok || !(freq > 0))) {
        error = "--freq " + std::string(r.freq) + ": a frequency in Hz above zero is wanted";
        return nullptr;
    }
    if (!r.freq.empty() && !as) {
        error = "--freq needs --as, the unit to convert into";
        return nullptr;
    }
    // Different quantities differ by powers of 2πf, so only a frequency can bridge them.
    if (as && as->quantity != unit->quantity && r.freq.empty()) {
        error = "from " + std::string(QuantityName(unit->quantity)) + " to " +
                std::string(QuantityName(as->quantity)) + " needs --freq";
        return nullptr;
    }
    if (r.noDb && !as) {
        error = "--no-db needs --as: without it there is nothing to print but the value itself";
        return nullptr;
    }
    if (r.noDb && r.fromDb) {
        error = "--no-db with --from-db: the results are values already";
        return nullptr;
    }

    std::unique_ptr<Converter> c(new Converter);
    // With --from-db the output is a value; otherwise it is a level unless --no-db asks for the
    // converted value.
    c->inputIsLevel_ = r.fromDb;
    c->outputIsLevel_ = !r.fromDb && !r.noDb;
    // The level is of the values as read (--from-db, or no --as) or of the converted ones.
    const Unit& levelUnit = r.fromDb || !as ? *unit : *as;
    const Quantity levelQuantity = levelUnit.quantity;

    double reference = 0;  // in levelUnit and the form of the values
    // A reference is looked up only when a level is read or written.
    if (r.fromDb || !r.noDb) {
        Reference ref;
        if (!FindReference(r.ref, levelQuantity, ref, error)) return nullptr;
        const std::string siUnit(SiUnitName(levelQuantity));
        c->explain_ +=
            "reference: " + ShortNumber(ref.value) + " " + siUnit + ", " + ref.source + "\n";
        // The reference in the values' unit and form, once, by its own formula.
        std::string formula = "%1";
        // Gives e.g. "%1 * perRms / inSi"; an rms reference in an SI unit stays "%1" and is used
        // as it stands.
        if (!form->perRms.empty()) formula += " * " + std::string(form->perRms);
        formula = FromSi(formula, levelUnit);
        if (formula != "%1") {
            Stage setup(formula, 0);
            // Run once here, so a reference that leaves the double range in this unit is a usage
            // error, not a refusal of every value.
            if (setup.Run(ref.value, reference) != NoError || !Normal(reference)) {
                error = "--ref " + std::string(r.ref) + " in " + UnitAndForm(levelUnit, *form) +
                        " leaves the range of doubles";
                return nullptr;
            }
            c->explain_ += "reference in " + UnitAndForm(levelUnit, *form) + ": " + formula +
                           "\n    %1 = " + ShortNumber(ref.value) + " " + siUnit + ", result " +
                           Number(reference) + "\n";
        } else {
            reference = ref.value;
        }
        // With --from-db this header names the input levels in the first stage's explanation; it
        // is replaced below, as the output is then a value.
        c->header_ = "level dB re " + ShortNumber(ref.value) + " " + siUnit;
    }
    const std::string referenceMeaning = "the reference in " + UnitAndForm(levelUnit, *form);

    if (r.fromDb) {
        c->AddStage(std::string(QuantityName(unit->quantity)) + " in " + UnitAndForm(*unit, *form),
                    std::string(ValueFormula), c->header_, reference, referenceMeaning);
    }
    if (as) {
        // Each step between quantities is one factor of 2πf: +1 multiplies by Omega, -1 divides,
        // and ±2 squares it, e.g. +1 gives "%1 * inSi * ( 2.0 * pi * %2 ) / inSi" with factors of
        // 1 dropped.
        const int steps = int(as->quantity) - int(unit->quantity);
        std::string formula = InSi("%1", *unit);
        if (steps > 0) formula += " * " + std::string(Omega);
        if (steps < 0) formula += " / " + std::string(Omega);
        if (steps == 2 || steps == -2) formula += " ^ 2";
        formula = FromSi(formula, *as);
        c->AddStage(
            std::string(QuantityName(as->quantity)) + " in " + UnitAndForm(*as, *form), formula,
            "the " + std::string(QuantityName(unit->quantity)) + " in " + UnitAndForm(*unit, *form),
            freq, "the frequency in Hz");
    }
    if (c->outputIsLevel_) {
        c->AddStage("level in dB", std::string(LevelFormula),
                    "the " + std::string(QuantityName(levelQuantity)) + " in " +
                        UnitAndForm(levelUnit, *form),
                    reference, referenceMeaning);
    } else {
        const Unit& out = as ? *as : *unit;
        c->header_ = std::string(QuantityName(out.quantity)) + " " + UnitAndForm(out, *form);
    }
    return c;
}

bool Converter::ValueAllowed(double x) const noexcept {
    // Input levels must stay within MinLevel..MaxLevel so 10^(L/20) stays normal; other input must
    // be a positive normal double.
    if (inputIsLevel_) return x >= MinLevel && x <= MaxLevel;
    return Normal(x);
}

bool Converter::ResultAllowed(double x) const noexcept {
    if (outputIsLevel_) return x >= MinLevel;
    return Normal(x);
}

std::string Converter::Explain() const {
    return explain_;
}

std::string Converter::ResultHeader(char point) const {
    std::string h = header_;
    // Every '.' becomes the file's decimal separator, e.g. with ',' "level dB re 2.5e-06 m/s"
    // becomes "level dB re 2,5e-06 m/s".
    if (point != '.')
        for (char& ch : h)
            if (ch == '.') ch = point;
    return h;
}

}  // namespace vl::conv
