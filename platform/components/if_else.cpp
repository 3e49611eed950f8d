/*
 * Compare reads both operands, tests them under CompareKind in the kind of Op1, and schedules
 * OnTrue or OnFalse with the value that arrived.
 */
#include "platform/components/if_else.h"

#include <compare>
#include <string>
#include <string_view>

#include "platform/core/convert.h"

namespace vl {

namespace {

// Partial ordering lets a real NaN come out unordered, so with NaN only NotEqual holds: NaN <=> 1
// fails ==, <, >, <= and >=.
bool Holds(CompareKindValue kind, std::partial_ordering order) noexcept {
    switch (kind) {
        case CompareKindValue::Equal:
            return order == 0;
        case CompareKindValue::Less:
            return order < 0;
        case CompareKindValue::Greater:
            return order > 0;
        case CompareKindValue::LessEqual:
            return order <= 0;
        case CompareKindValue::GreaterEqual:
            return order >= 0;
        case CompareKindValue::NotEqual:
            return order != 0;  // NaN: unordered, so not equal
    }
    return false;
}

// Text order by bytes; compare() rather than <=>, which not every standard library offers on
// string_view yet.
std::strong_ordering CompareText(std::string_view a, std::string_view b) noexcept {
    const int c = a.compare(b);
    return c < 0   ? std::strong_ordering::less
           : c > 0 ? std::strong_ordering::greater
                   : std::strong_ordering::equal;
}

// Op1's kind picks the conversion of Op2. A string Op1 "10" against the integer 9 compares "10"
// with "9" byte by byte, so Less holds. An integer Op1 2 against the real 2.5 takes ToInteger(2.5)
// = 2 (ties to even), so Equal holds.
bool Test(CompareKindValue kind, const Data& a, const Data& b) {
    switch (a.GetKind()) {
        case Kind::Empty:
            return b.Is(Kind::Empty);
        case Kind::Integer:
            return Holds(kind, a.integer <=> ToInteger(b));
        case Kind::String:
            return Holds(kind, CompareText(a.text.View(), ToText(b)));
        case Kind::Real:
            return Holds(kind, a.real <=> ToReal(b));
        // Any other kind of Op1 makes every comparison false.
        default:
            return false;
    }
}

}  // namespace

void IfElse::Compare(Data& data, std::uint16_t /*index*/) {
    // The copy comes first because both operand reads are handed data and may take values from it.
    // The branch still gets the value as it came in.
    const Data incoming = data;
    const Data a = ReadPoint(Op1.Source, Op1.Default, data);
    const Data b = ReadPoint(Op2.Source, Op2.Default, data);
    // The chosen branch is fired later through data, not at once.
    FireLater(data, Test(CompareKind, a, b) ? OnTrue : OnFalse, incoming);
}

}  // namespace vl
