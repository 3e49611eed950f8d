// The operators of the formula language: one enumeration, one table of their texts and levels.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vl {

enum class Operator : std::uint8_t {
    None,  // the token is no operator
    Less,
    Equal,
    Greater,
    LessEqual,
    GreaterEqual,
    Plus,
    Minus,
    Times,
    Divide,
    Div,
    Mod,
    Power,
    Negate,  // a leading "-"; a leading "+" changes nothing and stands for no operator
    And,
    Or,
    Xor,
};

// The level at which an operator binds, loosest first. Sign is the level of a leading "-" or "+",
// which binds more tightly than "^" and more loosely than the logical words. None, the level of
// every token that is no operator, ends an expression's contents and so combines every operator
// level; Frame, below it, is the level of what a bracket or an argument list opens, which no
// operator combines.
enum class Level : std::uint8_t { Frame, None, Comparison, Sum, Product, Power, Sign, Logical };
inline constexpr std::size_t LevelCount = 8;

struct OperatorRow {
    Operator op;
    std::string_view text;  // as written in a formula
    Level level;
};

// One row per operator, in the order of the enumeration.
inline constexpr OperatorRow Operators[] = {
    {Operator::None, "", Level::None},
    {Operator::Less, "<", Level::Comparison},
    {Operator::Equal, "=", Level::Comparison},
    {Operator::Greater, ">", Level::Comparison},
    {Operator::LessEqual, "<=", Level::Comparison},
    {Operator::GreaterEqual, ">=", Level::Comparison},
    {Operator::Plus, "+", Level::Sum},
    {Operator::Minus, "-", Level::Sum},
    {Operator::Times, "*", Level::Product},
    {Operator::Divide, "/", Level::Product},
    {Operator::Div, "div", Level::Product},
    {Operator::Mod, "mod", Level::Product},
    {Operator::Power, "^", Level::Power},
    {Operator::Negate, "-", Level::Sign},
    {Operator::And, "and", Level::Logical},
    {Operator::Or, "or", Level::Logical},
    {Operator::Xor, "xor", Level::Logical},
};

constexpr bool OperatorsInOrder() {
    for (std::size_t k = 0; k < std::size(Operators); ++k) {
        if (std::size_t(Operators[k].op) != k) return false;
    }
    return true;
}
static_assert(OperatorsInOrder(), "Operators: one row per Operator, in the enumeration's order");

// The levels alone, one byte per operator: the operator loop looks one up per operator, and a
// byte index is cheaper than a row of the table.
inline constexpr auto Levels = [] {
    std::array<Level, std::size(Operators)> levels{};
    for (const OperatorRow& row : Operators) levels[std::size_t(row.op)] = row.level;
    return levels;
}();

constexpr Level LevelOf(Operator op) noexcept {
    return Levels[std::size_t(op)];
}

// The binary operator written as this one character ("<", "=" and ">" alone included), None for
// others.
constexpr Operator OperatorOfChar(char c) noexcept {
    for (const OperatorRow& row : Operators) {
        if (row.text.size() == 1 && row.text[0] == c) return row.op;
    }
    return Operator::None;
}

}  // namespace vl
