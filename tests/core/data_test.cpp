// Value chains: built in linear time, shared by copies, let go without recursion.
#include "platform/core/data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace vl {
namespace {

constexpr std::int32_t Million = 1'000'000;

Data BuiltWithTheBuilder(std::int32_t length) {
    ChainBuilder builder;
    for (std::int32_t k = 0; k < length; ++k) builder.Add(Data::Integer(k));
    return builder.Take();
}

// Back to front by hand, as any code may link nodes.
Data BuiltByHand(std::int32_t length) {
    Data head;
    for (std::int32_t k = length; k-- > 0;) {
        Data value = Data::Integer(k);
        if (k + 1 < length) value.next = std::make_shared<const Data>(std::move(head));
        head = std::move(value);
    }
    return head;
}

// The values of a chain are first, first + 1, ... : answers how many there are in that order.
std::int32_t CountUp(const Data& chain, std::int32_t first) {
    std::int32_t n = 0;
    for (const Data* d = &chain; d && d->integer == first + n; d = d->next.get()) ++n;
    return n;
}

TEST(DataChain, AMillionValuesAreBuiltSharedAndLetGo) {
    struct Case {
        const char* what;
        Data (*build)(std::int32_t);
    } cases[] = {{"with the builder", BuiltWithTheBuilder}, {"by hand", BuiltByHand}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data chain = c.build(Million);
        ASSERT_EQ(CountUp(chain, 0), Million);
        {
            Data copy = chain;  // shares every node
            copy.Append(Data::Integer(Million));
            EXPECT_EQ(CountUp(copy, 0), Million + 1);
            EXPECT_EQ(CountUp(chain, 0), Million) << "appending to a copy left the original alone";
            const Data first = copy.TakeFirst();
            EXPECT_EQ(first.integer, 0);
            EXPECT_EQ(first.next, nullptr);
            EXPECT_EQ(CountUp(copy, 1), Million);
        }  // the copy's own million nodes go here
        Data rest = chain;
        for (int k = 0; k < 3; ++k) rest.TakeFirst();
        chain = Data();  // the first three nodes go; the rest stays with `rest`
        EXPECT_EQ(CountUp(rest, 3), Million - 3);
    }  // and the last owner lets a million nodes go at the end of each case
}

TEST(DataChain, AppendCopiesOnlyWhatAnotherRecordShares) {
    Data a = Data::Integer(0);
    a.Append(Data::Integer(1));
    const Data shared = a;
    a.Append(Data::Integer(2));
    EXPECT_EQ(CountUp(a, 0), 3);
    EXPECT_EQ(CountUp(shared, 0), 2);
    const Data* second = a.next.get();
    a.Append(Data::Integer(3));  // the nodes are a's alone now: linked in place
    EXPECT_EQ(a.next.get(), second);
    EXPECT_EQ(CountUp(a, 0), 4);

    Data b = Data::Integer(10);
    Data tail = Data::Integer(11);
    tail.Append(Data::Integer(12));
    b.Append(tail);  // a chain appended brings its values along
    EXPECT_EQ(CountUp(b, 10), 3);
    EXPECT_EQ(CountUp(tail, 11), 2);
}

TEST(DataChain, BuilderTakesOneValueEachAndStartsAgain) {
    Data withChain = Data::Integer(1);
    withChain.Append(Data::Integer(99));
    ChainBuilder builder;
    builder.Add(Data::Integer(0));
    builder.Add(withChain);  // its own chain stays behind
    builder.Add(Data::Integer(2));
    const Data built = builder.Take();
    EXPECT_EQ(CountUp(built, 0), 3);
    EXPECT_EQ(built.next->next->next, nullptr);
    EXPECT_TRUE(builder.Take().Is(Kind::Empty));
    builder.Add(Data::Integer(5));
    const Data again = builder.Take();
    EXPECT_EQ(again.integer, 5);
    EXPECT_EQ(again.next, nullptr);
}

}  // namespace
}  // namespace vl
