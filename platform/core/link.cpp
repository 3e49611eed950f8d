#include "platform/core/link.h"

namespace vl {

namespace {
bool delivering = false;
}

void SetDelivery(bool on) noexcept { delivering = on; }
bool Delivering() noexcept { return delivering; }

void FireLater(Data& data, const Link& out, Data value) noexcept {
    data = std::move(value);
    data.kind |= PendingBit;
    data.pending = &out;
}

void Fire(const Link& link, Data& data) {
    if (!delivering) return;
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

void Read(const Link& link, Data& answer) {
    if (!delivering) return;
    answer = Data();
    if (!link.Connected()) {
        answer.kind = std::uint8_t(Kind::NoAnswer);
        return;
    }
    link.method(link.object, answer, link.index);
    answer.kind &= ~PendingBit;
    answer.pending = nullptr;
}

Data ReadPoint(const Link& link, const Data& defaultValue, Data& request) {
    if (link.Connected()) {
        Data answer;
        Read(link, answer);
        if (!answer.Is(Kind::NoAnswer)) return answer;
    }
    if (!defaultValue.Is(Kind::Empty)) return defaultValue;
    return request.TakeFirst();
}

}  // namespace vl
