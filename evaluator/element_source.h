// Array and matrix sources behind %N[i] and %N[i, j]. A link answers a handle (a value of kind
// ArrayHandle or MatrixHandle); the evaluator finds the source of that handle here.
#pragma once
#include <cstdint>

#include "platform/core/data.h"

namespace vl {

class ArraySource {
  public:
    virtual ~ArraySource() = default;
    // The element at `index` (a real value): true and the element when it exists.
    virtual bool ReadElement(const Data& index, Data& element) = 0;
};

class MatrixSource {
  public:
    virtual ~MatrixSource() = default;
    // The element at (row, column); an empty value when there is none.
    virtual Data ReadElement(std::int64_t row, std::int64_t column) = 0;
};

// Handles are positive and never reused while the program runs; a removed handle finds nothing.
std::int32_t AddArraySource(ArraySource& source);
std::int32_t AddMatrixSource(MatrixSource& source);
void RemoveSource(std::int32_t handle) noexcept;
ArraySource* FindArraySource(std::int32_t handle) noexcept;
MatrixSource* FindMatrixSource(std::int32_t handle) noexcept;

}  // namespace vl
