// Stand-ins for the components at the other end of a link: a data point answering a fixed value
// and an event point keeping what reaches it.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/data.h"

namespace vl::test {

// A data point: every read gets `value`.
struct Answer {
    Data value;
    void Get(Data& d, std::uint16_t) { d = value; }
};

// An event point: keeps a copy of every record that reaches it, in order.
struct Recorder {
    std::vector<Data> received;
    void Put(Data& d, std::uint16_t) { received.push_back(d); }

    int Count() const noexcept { return int(received.size()); }
    bool AllEmpty() const noexcept {
        return std::all_of(received.begin(), received.end(),
                           [](const Data& d) { return d.Is(Kind::Empty); });
    }
};

}  // namespace vl::test
