// The link core: deferred and direct firing, data reads, and the delivery switch.
#include "platform/core/link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vl {
namespace {

std::vector<std::string> events;

// A component with one input point that notes its entry and exit, and fires its output on
// through the deferred mechanism with its own value.
struct Relay {
    std::string name;
    Link out;
    std::int32_t add = 1;
    void In(Data& d, std::uint16_t index) {
        events.push_back(name + " in " + std::to_string(index) + " " + std::to_string(d.integer));
        FireLater(d, out, Data::Integer(d.integer + add));
        events.push_back(name + " returns");
    }
};

struct Sink {
    std::vector<Data> received;
    void In(Data& d, std::uint16_t) {
        events.push_back("sink " + std::to_string(d.integer));
        received.push_back(d);
    }
};

class LinkCore : public ::testing::Test {
  protected:
    LinkCore() { events.clear(); }
    DeliveryScope delivery;
};

TEST_F(LinkCore, DeferredFiringRunsTheTargetAfterThePointReturned) {
    Sink sink;
    Relay b{"b", LinkTo<&Sink::In>(sink, 0)};
    Relay a{"a", LinkTo<&Relay::In>(b, 7)};
    Data d = Data::Integer(1);
    Fire(LinkTo<&Relay::In>(a, 3), d);
    events.push_back("pass goes on");
    const std::vector<std::string> expected = {"a in 3 1",  "a returns", "b in 7 2",
                                               "b returns", "sink 3",    "pass goes on"};
    EXPECT_EQ(expected, events);
    EXPECT_FALSE(d.IsPending());
}

TEST_F(LinkCore, UnconnectedOutputEndsTheChainQuietly) {
    Relay a{"a", Link()};
    Data d = Data::Integer(1);
    Fire(LinkTo<&Relay::In>(a), d);
    EXPECT_EQ(2, d.integer);  // the value written for the output stays in the record
    EXPECT_FALSE(d.IsPending());
    EXPECT_EQ(nullptr, d.pending);
}

// Every relay of a long chain fires the next through a pending mark; the dispatcher loop keeps
// the stack where it was however long the chain is.
TEST_F(LinkCore, LongDeferredChainRunsInConstantStack) {
    struct Frames {
        std::uintptr_t lowest = UINTPTR_MAX;
        std::uintptr_t highest = 0;
    };
    struct Step {
        Link out;
        Frames* frames = nullptr;
        void In(Data& d, std::uint16_t) {
            const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
            frames->lowest = std::min(frames->lowest, here);
            frames->highest = std::max(frames->highest, here);
            FireLater(d, out, Data::Integer(d.integer + 1));
        }
    };
    constexpr int Length = 200000;
    Frames frames;
    std::vector<Step> chain(Length);
    for (int k = 0; k < Length; ++k) {
        chain[k].frames = &frames;
        if (k + 1 < Length) chain[k].out = LinkTo<&Step::In>(chain[k + 1]);
    }
    Data d = Data::Integer(0);
    Fire(LinkTo<&Step::In>(chain[0]), d);
    EXPECT_EQ(Length, d.integer);
    EXPECT_EQ(frames.lowest, frames.highest);  // every step ran at the same depth
}

// A component that fires two outputs gives each its own copy; what the first chain does to its
// record does not reach the second.
TEST_F(LinkCore, DirectFiringGivesEachOutputItsOwnCopy) {
    Sink sink1;
    Sink sink2;
    Relay changer{"changer", LinkTo<&Sink::In>(sink1), 100};
    const Link out1 = LinkTo<&Relay::In>(changer);
    const Link out2 = LinkTo<&Sink::In>(sink2);
    struct Hub {
        const Link* out1;
        const Link* out2;
        void Trigger(Data& d, std::uint16_t) {
            Data first = d;
            Fire(*out1, first);
            Data second = d;
            Fire(*out2, second);
        }
    } hub{&out1, &out2};
    Data d = Data::Integer(5);
    d.text = "shared text";
    d.Append(Data::Real(2));
    Fire(LinkTo<&Hub::Trigger>(hub), d);

    ASSERT_EQ(1u, sink1.received.size());
    EXPECT_EQ(105, sink1.received[0].integer);
    ASSERT_EQ(1u, sink2.received.size());
    EXPECT_EQ(5, sink2.received[0].integer);
    EXPECT_EQ("shared text", sink2.received[0].text.View());
    ASSERT_NE(nullptr, sink2.received[0].next);
    EXPECT_EQ(2, sink2.received[0].next->real);
    EXPECT_EQ(5, d.integer);  // the hub's own record is untouched
}

TEST_F(LinkCore, DeliveryOffDeliversNothingAndLeavesRecordsAlone) {
    Sink sink;
    Relay a{"a", LinkTo<&Sink::In>(sink)};
    DeliveryScope off(false);
    Data d = Data::Integer(1);
    Fire(LinkTo<&Relay::In>(a), d);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(1, d.integer);
    Data answer = Data::Real(9);
    Read(LinkTo<&Sink::In>(sink), answer);
    Read(Link(), answer);
    EXPECT_TRUE(answer.Is(Kind::Real));
    EXPECT_EQ(9, answer.real);
    EXPECT_TRUE(sink.received.empty());
}

TEST(DeliverySwitch, ScopeRestoresTheStateBefore) {
    EXPECT_FALSE(Delivering());
    {
        DeliveryScope on;
        EXPECT_TRUE(Delivering());
        {
            DeliveryScope off(false);
            EXPECT_FALSE(Delivering());
        }
        EXPECT_TRUE(Delivering());
    }
    EXPECT_FALSE(Delivering());
}

// A point answering a read; it also tries to fire on, which a read must not follow.
struct Answer {
    Data value;
    Link out;
    int asked = 0;
    void Get(Data& d, std::uint16_t) {
        ++asked;
        d = value;
        if (out.Connected()) FireLater(d, out, value);
    }
};

TEST_F(LinkCore, ReadTakesTheAnswerAndFollowsNoMark) {
    Sink sink;
    Answer source{Data::Real(4), LinkTo<&Sink::In>(sink)};
    Data answer = Data::String("old");
    Read(LinkTo<&Answer::Get>(source), answer);
    EXPECT_TRUE(answer.Is(Kind::Real));
    EXPECT_EQ(4, answer.real);
    EXPECT_FALSE(answer.IsPending());
    EXPECT_TRUE(sink.received.empty());
    Read(Link(), answer);
    EXPECT_TRUE(answer.Is(Kind::NoAnswer));
}

TEST_F(LinkCore, ReadPointTakesLinkThenDefaultThenRequest) {
    struct Case {
        const char* what;
        bool connected;
        Data linkAnswer;
        Data defaultValue;
        double expected;
        std::size_t requestLeft;  // values left in the request's chain afterwards
    };
    const Case cases[] = {
        {"link answers", true, Data::Real(1), Data::Real(2), 1, 2},
        {"link has no answer, default", true, Data::Of(Kind::NoAnswer), Data::Real(2), 2, 2},
        {"no link, default", false, {}, Data::Real(2), 2, 2},
        {"no link, no default: request", false, {}, Data(), 10, 1},
        {"link has no answer, no default", true, Data::Of(Kind::NoAnswer), Data(), 10, 1},
        {"link answers empty", true, Data(), Data::Real(2), 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Answer source{c.linkAnswer, Link()};
        const Link link = c.connected ? LinkTo<&Answer::Get>(source) : Link();
        Data request = Data::Real(10);
        request.Append(Data::Real(20));
        const Data v = ReadPoint(link, c.defaultValue, request);
        EXPECT_EQ(c.expected, v.Is(Kind::Integer) ? v.integer : v.real);
        EXPECT_EQ(c.connected ? 1 : 0, source.asked);
        std::size_t left = request.Is(Kind::Empty) ? 0 : 1;
        for (auto n = request.next; n; n = n->next) ++left;
        EXPECT_EQ(c.requestLeft, left);
    }
}

TEST(DataChain, TakeFirstUsesTheChainUp) {
    Data request = Data::Real(1);
    request.Append(Data::Integer(2));
    request.Append(Data::String("3"));
    const Data a = request.TakeFirst();
    const Data b = request.TakeFirst();
    const Data c = request.TakeFirst();
    const Data d = request.TakeFirst();
    EXPECT_TRUE(a.Is(Kind::Real));
    EXPECT_EQ(nullptr, a.next);  // a value taken off carries no chain
    EXPECT_EQ(2, b.integer);
    EXPECT_EQ("3", c.text.View());
    EXPECT_TRUE(d.Is(Kind::Empty));
    EXPECT_TRUE(request.Is(Kind::Empty));
}

}  // namespace
}  // namespace vl
