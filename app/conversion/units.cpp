/*
 * Holds the fixed tables of units, reference presets and sine forms, and answers lookups over them
 * by linear search. FindUnit first rewrites the name through Plain, turning each listed
 * alternative spelling into its plain character, then compares it exactly with the unit names.
 * Presets are matched by name and quantity together, so one name such as "iso" gives a different
 * row for each quantity. RowOf indexes FormTable directly by the enum value, which the
 * static_assert ties to the table order. The spans and pointers returned refer to constexpr tables
 * with static storage, so they stay valid for the whole run.
 */
#include "app/conversion/units.h"

#include <algorithm>
#include <array>

namespace vl::conv {

namespace {

using enum Quantity;

// The factors are exact: 1 in = 0.0254 m, 1 mil = 0.001 in, g = 9.80665 m/s2 (standard gravity).
constexpr std::array UnitTable{
    Unit{"m/s", Velocity, "1", "metres per second"},
    Unit{"mm/s", Velocity, "1e-3", "millimetres per second"},
    Unit{"um/s", Velocity, "1e-6", "micrometres per second (also µm/s)"},
    Unit{"in/s", Velocity, "254e-4", "inches per second"},
    Unit{"uin/s", Velocity, "254e-10", "microinches per second (also µin/s)"},
    Unit{"m/s2", Acceleration, "1", "metres per second squared (also m/s^2)"},
    Unit{"mm/s2", Acceleration, "1e-3", "millimetres per second squared"},
    Unit{"g", Acceleration, "980665e-5", "standard gravity, 9.80665 m/s2"},
    Unit{"m", Displacement, "1", "metres"},
    Unit{"mm", Displacement, "1e-3", "millimetres"},
    Unit{"um", Displacement, "1e-6", "micrometres (also µm)"},
    Unit{"pm", Displacement, "1e-12", "picometres"},
    Unit{"in", Displacement, "254e-4", "inches"},
    Unit{"mil", Displacement, "254e-7", "thousandths of an inch"},
};

constexpr std::string_view Gost =
    "GOST 12.1.012 and SN 2.2.4/2.1.8.566-96 (Russian vibration norms)";
constexpr std::string_view Iso = "ISO 1683:2015, preferred reference values";
constexpr std::string_view Ansi = "ANSI S1.8-1969, preferred reference quantities";
constexpr std::string_view Jis = "JIS C 1510, vibration level meters";
constexpr std::string_view MicroInch = "1 µin/s, US practice (VdB, transit vibration)";

// Several presets share a name, one row for each quantity they define. FindPreset needs both to
// match, so "jis", which has only an acceleration row, gives null for velocity and displacement.
constexpr std::array PresetTable{
    Preset{"gost", Velocity, 5e-8, Gost},     Preset{"gost", Acceleration, 1e-6, Gost},
    Preset{"iso", Velocity, 1e-9, Iso},       Preset{"iso", Acceleration, 1e-6, Iso},
    Preset{"iso", Displacement, 1e-12, Iso},  Preset{"ansi", Velocity, 1e-8, Ansi},
    Preset{"ansi", Acceleration, 1e-5, Ansi}, Preset{"ansi", Displacement, 1e-11, Ansi},
    Preset{"jis", Acceleration, 1e-5, Jis},   Preset{"uin", Velocity, 2.54e-8, MicroInch},
};

// In the order of Form, so that RowOf indexes it.
constexpr std::array FormTable{
    FormRow{"rms", Form::Rms, "", "root mean square (the default)"},
    FormRow{"peak", Form::Peak, "sqrt( 2.0 )", "peak of a sine: RMS times sqrt(2), +3.01 dB"},
    FormRow{"pp", Form::PeakToPeak, "2.0 * sqrt( 2.0 )",
            "peak-to-peak of a sine: RMS times 2*sqrt(2), +9.03 dB"},
};
// RowOf depends on this: a new Form needs its row at the index of its enum value. Rms is not
// checked, but it is the first row and the first enumerator.
static_assert(FormTable[std::size_t(Form::Peak)].form == Form::Peak &&
              FormTable[std::size_t(Form::PeakToPeak)].form == Form::PeakToPeak);

// Spellings that stand for a plain character of the unit names.
struct Spelling {
    std::string_view written;
    char plain;
};
constexpr std::array Spellings{
    Spelling{"\xC2\xB5", 'u'},                       // µ, MICRO SIGN
    Spelling{"\xCE\xBC", 'u'},                       // μ, GREEK SMALL LETTER MU
    Spelling{"^2", '2'}, Spelling{"\xC2\xB2", '2'},  // ²
};

// Scans from left to right and tries every spelling at each position; the first match in table
// order wins, and a byte that starts no spelling is copied unchanged. For example "m/s^2" becomes
// "m/s2", and the micro sign in front of "m/s" gives "um/s". A spelling is replaced wherever it
// occurs, not only at a prefix.
std::string Plain(std::string_view name) {
    std::string key;
    for (std::size_t k = 0; k < name.size();) {
        const auto it = std::find_if(Spellings.begin(), Spellings.end(), [&](const Spelling& s) {
            return name.substr(k, s.written.size()) == s.written;
        });
        if (it == Spellings.end()) {
            key += name[k++];
        } else {
            key += it->plain;
            k += it->written.size();
        }
    }
    return key;
}

}  // namespace

// The switch covers all three enumerators; the trailing return only serves a value outside the
// enum.
std::string_view QuantityName(Quantity q) noexcept {
    switch (q) {
        case Displacement:
            return "displacement";
        case Velocity:
            return "velocity";
        case Acceleration:
            return "acceleration";
    }
    return "";
}

std::string_view SiUnitName(Quantity q) noexcept {
    switch (q) {
        case Displacement:
            return "m";
        case Velocity:
            return "m/s";
        case Acceleration:
            return "m/s2";
    }
    return "";
}

std::span<const Unit> Units() noexcept {
    return UnitTable;
}

// Unlike the other lookups this is not noexcept, because it builds a key string. The comparison is
// case-sensitive, so "MM" is not found.
const Unit* FindUnit(std::string_view name) {
    const std::string key = Plain(name);
    const auto it = std::find_if(UnitTable.begin(), UnitTable.end(),
                                 [&](const Unit& u) { return u.name == key; });
    return it == UnitTable.end() ? nullptr : &*it;
}

std::span<const Preset> Presets() noexcept {
    return PresetTable;
}

// True if the name has a row for any quantity. Together with FindPreset, this lets a caller tell
// an unknown name from a known preset that lacks the quantity.
bool IsPresetName(std::string_view name) noexcept {
    return std::any_of(PresetTable.begin(), PresetTable.end(),
                       [&](const Preset& p) { return p.name == name; });
}

const Preset* FindPreset(std::string_view name, Quantity q) noexcept {
    const auto it = std::find_if(PresetTable.begin(), PresetTable.end(), [&](const Preset& p) {
        return p.name == name && p.quantity == q;
    });
    return it == PresetTable.end() ? nullptr : &*it;
}

std::span<const FormRow> Forms() noexcept {
    return FormTable;
}

const FormRow* FindForm(std::string_view name) noexcept {
    const auto it = std::find_if(FormTable.begin(), FormTable.end(),
                                 [&](const FormRow& f) { return f.name == name; });
    return it == FormTable.end() ? nullptr : &*it;
}

// Precondition: form is one of the three enumerators, since the index is not checked.
const FormRow& RowOf(Form form) noexcept {
    return FormTable[static_cast<std::size_t>(form)];
}

}  // namespace vl::conv
