#include "platform/core/data.h"

#include <utility>

namespace vl {

void Data::ReleaseChain(std::shared_ptr<const Data> node) noexcept {
    // Unlink each node that nothing else holds before letting it go, so that its own destructor
    // finds no chain; stop at the first node that another record still holds.
    while (node && node.use_count() == 1) node = std::move(node->next);
}

void Data::Append(const Data& v) {
    const Data* last = this;
    while (last->next) {
        if (last->next.use_count() != 1) last->next = std::make_shared<const Data>(*last->next);
        last = last->next.get();
    }
    last->next = std::make_shared<const Data>(v);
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

void ChainBuilder::Add(const Data& v) {
    if (!last_) {
        head_ = v;
        head_.next.reset();
        last_ = &head_;
        return;
    }
    auto node = std::make_shared<const Data>(v);
    node->next.reset();
    last_->next = std::move(node);
    last_ = last_->next.get();
}

Data ChainBuilder::Take() noexcept {
    last_ = nullptr;
    return std::exchange(head_, Data());
}

}  // namespace vl
