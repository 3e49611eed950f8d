#include "platform/core/startup.h"

#include <gtest/gtest.h>

#include <string>

namespace vl {
namespace {

struct Recorder {
    std::string* log;
    char name;
};

void Record(void* component) {
    auto& r = *static_cast<Recorder*>(component);
    *r.log += r.name;
}

TEST(Startup, RunsOnceInRegistrationOrderWithoutTheUnregistered) {
    std::string log;
    Recorder a{&log, 'a'}, b{&log, 'b'}, c{&log, 'c'};
    RegisterStartup(Record, &a);
    RegisterStartup(Record, &b);
    RegisterStartup(Record, &c);
    UnregisterStartup(&b);  // b went before the start-up step: its procedure must not run
    RunStartup();
    EXPECT_EQ(log, "ac");
    RunStartup();
    EXPECT_EQ(log, "ac") << "the list is discarded after one run";
}

}  // namespace
}  // namespace vl
