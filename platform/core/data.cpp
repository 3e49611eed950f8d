#include "platform/core/data.h"

namespace vl {

void Data::Append(const Data& v) {
    if (!next) {
        next = std::make_shared<const Data>(v);
        return;
    }
    Data tail = *next;
    tail.Append(v);
    next = std::make_shared<const Data>(std::move(tail));
}

Data Data::TakeFirst() {
    Data first = *this;
    first.kind &= ~PendingBit;
    first.pending = nullptr;
    first.next.reset();
    if (next) {
        Data rest = *next;  // copy before releasing the node we read from
        *this = std::move(rest);
    } else {
        *this = Data();
    }
    return first;
}

}  // namespace vl
