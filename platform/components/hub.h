// Hub: fans one value out to its outputs, in index order.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/link.h"

namespace vl {

class Hub {
  public:
    std::vector<Link> Outs;  // Outs[0] is Out1

    void SetOutCount(std::size_t n) { Outs.resize(n); }

    // Each output gets its own copy of the value and runs to its end, deferred firings included,
    // before the next one starts.
    void Trigger(Data& data, std::uint16_t index);
};

}  // namespace vl
