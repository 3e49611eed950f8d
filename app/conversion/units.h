// Units, reference presets and forms of a sine: the tables every conversion is built from.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vl::conv {

// What a value measures. The number is the order of the time derivative of displacement, so a
// sine's amplitude of quantity q is the displacement amplitude times (2*pi*f)^q.
enum class Quantity : std::uint8_t { Displacement = 0, Velocity = 1, Acceleration = 2 };

std::string_view QuantityName(Quantity q) noexcept;  // "velocity"
std::string_view SiUnitName(Quantity q) noexcept;    // "m/s"

struct Unit {
    std::string_view name;  // as typed after --unit and --as
    Quantity quantity;
    // One unit in the quantity's SI unit, written as a number of the formula language that it
    // reads exactly (an integer mantissa and a power of ten, divided correctly rounded).
    std::string_view inSi;
    std::string_view description;
};

std::span<const Unit> Units() noexcept;
// Finds a unit by name; "µ" or "μ" may stand for the "u" of a micro unit, "^2" or "²" for the
// "2" of an acceleration. Null when there is none.
const Unit* FindUnit(std::string_view name);

struct Preset {
    std::string_view name;  // as typed after --ref
    Quantity quantity;
    double value;  // in the quantity's SI unit
    std::string_view source;
};

std::span<const Preset> Presets() noexcept;
bool IsPresetName(std::string_view name) noexcept;
// The preset's reference for the quantity, or null when the preset has none for it.
const Preset* FindPreset(std::string_view name, Quantity q) noexcept;

// What the values of a sine are. A level is always of the RMS value.
enum class Form : std::uint8_t { Rms, Peak, PeakToPeak };

struct FormRow {
    std::string_view name;  // as typed after --form
    Form form;
    // The form's value in RMS units, as a term of the formula language; empty for RMS itself.
    std::string_view perRms;
    std::string_view description;
};

std::span<const FormRow> Forms() noexcept;
const FormRow* FindForm(std::string_view name) noexcept;
const FormRow& RowOf(Form form) noexcept;

}  // namespace vl::conv
