/*
 * Maps positive handles to array or matrix sources, kept in one function-local static vector.
 * Adding appends an entry and returns the new size, so handle h is entry h - 1. Removing blanks
 * the entry, and a lookup of a blank, zero or out-of-range handle yields null.
 */
#include "evaluator/element_source.h"

#include <vector>

namespace vl {

namespace {

// Handle h is entry h - 1; a removed source leaves an empty entry so the handle stays dead.
struct Entry {
    ArraySource* array = nullptr;
    MatrixSource* matrix = nullptr;
};
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

std::int32_t Add(Entry e) {
    Entries().push_back(e);
    return std::int32_t(Entries().size());
}

Entry Find(std::int32_t handle) noexcept {
    if (handle <= 0 || std::size_t(handle) > Entries().size()) return {};
    return Entries()[std::size_t(handle) - 1];
}

}  // namespace

std::int32_t AddArraySource(ArraySource& source) {
    return Add({&source, nullptr});
}
std::int32_t AddMatrixSource(MatrixSource& source) {
    return Add({nullptr, &source});
}

void RemoveSource(std::int32_t handle) noexcept {
    // The entry is cleared rather than erased, so later handles keep their positions.
    if (handle <= 0 || std::size_t(handle) > Entries().size()) return;
    Entries()[std::size_t(handle) - 1] = {};
}

ArraySource* FindArraySource(std::int32_t handle) noexcept {
    return Find(handle).array;
}
MatrixSource* FindMatrixSource(std::int32_t handle) noexcept {
    return Find(handle).matrix;
}

}  // namespace vl
