#include "platform/components/hub.h"

#include <gtest/gtest.h>

#include <string>

namespace vl {
namespace {

// Records the order of arrivals; `relay` points pass the value on by deferred firing, with the
// record's contents replaced as every firing component does.
struct Journal {
    std::string log;
};
struct Relay {
    Journal* journal;
    char name;
    Link next;
    void In(Data& d, std::uint16_t) {
        journal->log += name;
        journal->log += std::to_string(int(d.real));
        journal->log += ' ';
        FireLater(d, next, Data::Real(d.real + 100));
    }
};

TEST(Hub, EachOutputRunsToItsEndWithItsOwnCopyBeforeTheNext) {
    DeliveryScope delivery;
    Journal j;
    Relay b{&j, 'b', {}}, a{&j, 'a', LinkTo<&Relay::In>(b)}, c{&j, 'c', {}};
    Hub hub;
    hub.SetOutCount(3);
    hub.Outs[0] = LinkTo<&Relay::In>(a);  // a fires on to b, deferred
    hub.Outs[2] = LinkTo<&Relay::In>(c);  // Outs[1] stays unconnected
    Data request = Data::Real(7);
    Fire(LinkTo<&Hub::Trigger>(hub), request);
    EXPECT_EQ(j.log, "a7 b107 c7 ");
    EXPECT_EQ(request.real, 7) << "the caller's record is left as it came";
}

}  // namespace
}  // namespace vl
