// Link: a connection held by a source component to a point of another component.
#pragma once
#include <cstdint>

#include "platform/core/data.h"

namespace vl {

using PointMethod = void (*)(void* object, Data& data, std::uint16_t index);

struct Link {
    PointMethod method = nullptr;  // empty: the link is unconnected and firing it does nothing
    void* object = nullptr;
    std::uint16_t index = 0;

    bool Connected() const noexcept { return method != nullptr; }
};

// Makes a link to the point `Point` (a member `void T::Point(Data&, std::uint16_t)`) of `target`.
template <auto Point, class T>
Link LinkTo(T& target, std::uint16_t index = 0) noexcept {
    return Link{[](void* object, Data& data, std::uint16_t i) { (static_cast<T*>(object)->*Point)(data, i); },
                &target, index};
}

// The event delivery switch. Off from process start: firing and reading then do nothing and leave
// the record as it was. The program turns it on at start-up and off again when the window closes.
void SetDelivery(bool on) noexcept;
bool Delivering() noexcept;

// Switches delivery on for a scope and restores the previous state (tests, the command line tool).
class DeliveryScope {
public:
    explicit DeliveryScope(bool on = true) noexcept : saved_(Delivering()) { SetDelivery(on); }
    ~DeliveryScope() { SetDelivery(saved_); }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;

private:
    bool saved_;
};

// Deferred firing: an input point calls this to send `data` on through `out` once it has returned.
// The record's contents are replaced by `value` and the record is marked pending.
void FireLater(Data& data, const Link& out, Data value) noexcept;

// Direct firing: calls `link` with `data`, then follows every pending mark the called points leave
// on the record, in a loop (a chain of deferred firings of any length runs in constant stack).
void Fire(const Link& link, Data& data);

// Data read: asks `link` for a value. `answer` is emptied first; an unconnected link answers
// NoAnswer. Pending marks left by the target are dropped: a read fires nothing.
void Read(const Link& link, Data& answer);

// The standard read of a point that has a data link and a default value: the link's answer when
// connected and not NoAnswer; else the default when not empty; else the next value of `request`,
// which is used up.
Data ReadPoint(const Link& link, const Data& defaultValue, Data& request);

}  // namespace vl
