/*
 * Holds the event delivery switch, which stays false until SetDelivery turns it on.
 */
#include "platform/core/link.h"

namespace vl {

namespace detail {
bool delivering = false;
}

void SetDelivery(bool on) noexcept {
    detail::delivering = on;
}
bool Delivering() noexcept {
    return detail::delivering;
}

}  // namespace vl
