/*
 * Fires the outputs in order, each with a fresh copy of the incoming value.
 */
#include "platform/components/hub.h"

namespace vl {

void Hub::Trigger(Data& data, std::uint16_t /*index*/) {
    for (const Link& out : Outs) {
        Data copy = data;
        Fire(out, copy);
    }
}

}  // namespace vl
