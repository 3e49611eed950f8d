// The words of the formula language, the constants, the operator words and the function names,
// and the perfect hash that finds a name among them in one multiplication and one comparison.
#pragma once
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "evaluator/characters.h"
#include "evaluator/functions.h"
#include "evaluator/operators.h"

namespace vl {

// What an identifier means: decided once per token from one table, so that the rules compare a
// small number instead of texts.
struct Word {
    enum class Meaning : std::uint8_t { None, Constant, Function, Operator };
    std::uint64_t key = 0;  // the folded text packed into a number; 0 for an empty slot
    Meaning meaning = Meaning::None;
    Operator op = Operator::None;
    double constant = 0;
    const Function* function = nullptr;
};

namespace words {

using characters::IdentStart;
using characters::Is;

struct Constant {
    std::string_view name;
    double value;
};
inline constexpr Constant Constants[] = {{"pi", 3.141592653589793}, {"e", 2.718281828459045}};

// A word folded and packed into a number, its first character in the lowest byte, as an
// identifier's first eight bytes read in one load. Words keep to seven characters, so the top byte
// of a key is 0; an identifier of eight or more gets NoWord, which matches none.
inline constexpr std::size_t MaxKeyLength = 7;
inline constexpr std::uint64_t NoWord = ~std::uint64_t(0);
constexpr std::uint64_t Key(std::string_view word) noexcept {
    std::uint64_t key = 0;
    for (std::size_t k = 0; k < word.size(); ++k)
        key |= std::uint64_t(std::uint8_t(word[k])) << (8 * k);
    return key;
}

// Words are spelt in lower-case Latin letters only, each of which has the bit 0x20 set. Setting
// that bit in every byte of a name thus folds its capitals and turns no other byte into a letter
// ("_" is 0x5F, digits have the bit already, the Cyrillic letters are above 0x7F): the key of a
// name matches a word's key exactly when the name folded to lower case is the word.
inline constexpr std::uint64_t FoldBits = 0x2020202020202020;
constexpr bool SpeltFoldably(std::string_view word) {
    return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The eight bytes from p on, the first in the lowest byte. The end marks make them readable from
// any character of the formula.
inline std::uint64_t EightBytes(const char* p) noexcept {
    static_assert(std::endian::native == std::endian::little, "EightBytes reads little-endian");
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The low `n` bytes of a word of eight, for n from 0 to 8.
inline constexpr std::array<std::uint64_t, 9> LowBytes = [] {
    std::array<std::uint64_t, 9> masks{};
    for (std::size_t n = 0; n < 8; ++n) masks[n] = (std::uint64_t(1) << (8 * n)) - 1;
    masks[8] = ~std::uint64_t(0);
    return masks;
}();

// The key of the name of `length` bytes at p: its first eight bytes, folded, without those after
// the name.
inline std::uint64_t NameKey(const char* p, std::size_t length) noexcept {
    return length > MaxKeyLength ? NoWord : (EightBytes(p) | FoldBits) & LowBytes[length];
}

// The words that mean something, from the three tables: constants, operator words, functions.
constexpr std::size_t WordCount() {
    std::size_t n = std::size(Constants) + std::size(Functions);
    for (const OperatorRow& row : Operators)
        n += Is(row.text.empty() ? ' ' : row.text[0], IdentStart);
    return n;
}
inline constexpr std::array<Word, WordCount()> MakeWords() {
    std::array<Word, WordCount()> w{};
    std::size_t n = 0;
    for (const Constant& c : Constants) {
        w[n++] = {Key(c.name), Word::Meaning::Constant, Operator::None, c.value, nullptr};
    }
    for (const OperatorRow& row : Operators) {
        if (row.text.empty() || !Is(row.text[0], IdentStart)) continue;
        w[n++] = {Key(row.text), Word::Meaning::Operator, row.op, 0, nullptr};
    }
    for (const Function& f : Functions) {
        if (f.name.size() > MaxKeyLength) throw "a function name is longer than seven letters";
        w[n++] = {Key(f.name), Word::Meaning::Function, Operator::None, 0, &f};
    }
    return w;
}
inline constexpr std::array<Word, WordCount()> Words = MakeWords();
static_assert(
    std::all_of(Words.begin(), Words.end(), [](const Word& w) { return w.key >> 56 == 0; }),
    "Words: a word of eight letters or more would match longer identifiers; keep to seven");
static_assert(std::all_of(std::begin(Functions), std::end(Functions),
                          [](const Function& f) { return SpeltFoldably(f.name); }) &&
                  std::all_of(std::begin(Constants), std::end(Constants),
                              [](const Constant& c) { return SpeltFoldably(c.name); }) &&
                  std::all_of(std::begin(Operators), std::end(Operators),
                              [](const OperatorRow& r) {
                                  return !Is(r.text.empty() ? ' ' : r.text[0], IdentStart) ||
                                         SpeltFoldably(r.text);
                              }),
              "Words: spell them in lower-case Latin letters, which fold by FoldBits");

// A multiplicative hash into 128 slots with a factor that tells every word apart, searched for at
// compile time: a lookup is one multiplication and one comparison, and a new word needs no edit.
inline constexpr unsigned SlotBits = 7;
inline constexpr std::size_t SlotCount = std::size_t(1) << SlotBits;
constexpr std::size_t Slot(std::uint64_t key, std::uint64_t factor) noexcept {
    return std::size_t((key * factor) >> (64 - SlotBits));
}
constexpr bool Separates(std::uint64_t factor) {
    std::array<bool, SlotCount> used{};
    for (const Word& w : Words) {
        if (used[Slot(w.key, factor)]) return false;
        used[Slot(w.key, factor)] = true;
    }
    return true;
}
constexpr std::uint64_t FindFactor() {
    std::uint64_t factor = 0x3b27f861e9bb3439;  // separates today's words; tried first
    for (int tries = 0; tries < 20000; ++tries) {
        if (Separates(factor)) return factor;
        factor = factor * 6364136223846793005u + 1442695040888963407u;
        factor |= 1;
    }
    throw "no hash factor separates the words: widen SlotBits";
}
inline constexpr std::uint64_t HashFactor = FindFactor();

inline constexpr std::array<Word, SlotCount> MakeWordTable() {
    std::array<Word, SlotCount> t{};
    for (const Word& w : Words) t[Slot(w.key, HashFactor)] = w;
    return t;
}
inline constexpr std::array<Word, SlotCount> WordTable = MakeWordTable();
inline constexpr Word Unknown{};

// The function words of WordTable alone, in the same slots; the key of every other slot is 0,
// which no name's key is. A lookup needs no test of the word's meaning.
struct FunctionSlot {
    std::uint64_t key = 0;
    const Function* function = nullptr;
};
inline constexpr std::array<FunctionSlot, SlotCount> FunctionTable = [] {
    std::array<FunctionSlot, SlotCount> t{};
    for (std::size_t k = 0; k < SlotCount; ++k) {
        if (WordTable[k].function) t[k] = {WordTable[k].key, WordTable[k].function};
    }
    return t;
}();

// The bytes below "0" in a word of eight, each marked by its top bit: blanks, brackets, commas,
// most operators and the end mark, none of which continues an identifier. Exact up to the first
// one, as a borrow runs only upwards from it.
constexpr std::uint64_t BelowDigits(std::uint64_t word) noexcept {
    constexpr std::uint64_t Ones = 0x0101010101010101;
    return (word - Ones * std::uint8_t('0')) & ~word & (Ones * 0x80);
}
// "ssss(),(", then "azA9^_", 0xFF and an end mark.
static_assert(std::countr_zero(BelowDigits(0x0128292873737373)) == 4 * 8 + 7);
static_assert(std::countr_zero(BelowDigits(0x01FF5F5E39417A61)) == 7 * 8 + 7);

// A function's name is nearly always followed by "(" or a blank: the first byte below "0" among
// the eight from p is taken as the name's end, and the bytes before it as the name; when they
// spell a function's word they are letters, so that is the name indeed. The function and the
// name's length, or null when that guess finds none.
struct FunctionGuess {
    const Function* function;
    std::size_t length;
};
inline FunctionGuess GuessFunctionName(const char* p) noexcept {
    const std::uint64_t word = EightBytes(p);
    const auto length = std::size_t(unsigned(std::countr_zero(BelowDigits(word))) / 8);  // 8: none
    const std::uint64_t key = (word | FoldBits) & LowBytes[length];  // 8 bytes: no word's key
    const FunctionSlot& slot = FunctionTable[Slot(key, HashFactor)];
    return {slot.key == key ? slot.function : nullptr, length};
}

}  // namespace words
}  // namespace vl
