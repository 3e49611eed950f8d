// Link: a connection held by a source component to a point of another component.
#pragma once
#include <cstdint>
#include <utility>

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
    return Link{[](void* object, Data& data, std::uint16_t i) {
                    (static_cast<T*>(object)->*Point)(data, i);
                },
                &target, index};
}

// The event delivery switch. Off from process start: firing and reading then do nothing and leave
// the record as it was. The program turns it on at start-up and off again when the window closes.
void SetDelivery(bool on) noexcept;
bool Delivering() noexcept;

namespace detail {
// The switch itself, read inline by the firing and reading functions below: they run on every
// event, so they live here rather than behind a call.
extern bool delivering;
}  // namespace detail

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
inline void FireLater(Data& data, const Link& out, Data value) noexcept {
    data = std::move(value);
    data.kind |= PendingBit;
    data.pending = &out;
}

// Direct firing: calls `link` with `data`, then follows every pending mark the called points leave
// on the record, in a loop (a chain of deferred firings of any length runs in constant stack).
inline void Fire(const Link& link, Data& data) {
    if (!detail::delivering) return;
    const Link* next = &link;
    while (next) {
        const Link& current = *next;
        next = nullptr;
        if (current.Connected()) current.method(current.object, data, current.index);
        if (data.IsPending()) {
            next = data.pending;
            data.kind &= ~PendingBit;
            data.pending = nullptr;
        }
    }
}

// Data read: asks `link` for a value. `answer` is emptied first; an unconnected link answers
// NoAnswer. Pending marks left by the target are dropped: a read fires nothing.
inline void Read(const Link& link, Data& answer) {
    if (!detail::delivering) return;
    answer = Data();
    if (!link.Connected()) {
        answer.kind = std::uint8_t(Kind::NoAnswer);
        return;
    }
    link.method(link.object, answer, link.index);
    answer.kind &= ~PendingBit;
    answer.pending = nullptr;
}

// The standard read of a point that has a data link and a default value: the link's answer when
// connected and not NoAnswer; else the default when not empty; else the next value of `request`,
// which is used up.
inline Data ReadPoint(const Link& link, const Data& defaultValue, Data& request) {
    if (link.Connected()) {
        Data answer;
        Read(link, answer);
        if (!answer.Is(Kind::NoAnswer)) return answer;
    }
    if (!defaultValue.Is(Kind::Empty)) return defaultValue;
    return request.TakeFirst();
}

}  // namespace vl
