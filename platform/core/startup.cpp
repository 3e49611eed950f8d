/*
 * Keeps start-up procedures in one list, in registration order. RunStartup empties the list, then
 * calls each procedure in turn.
 */
#include "platform/core/startup.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vl {

namespace {
struct Entry {
    StartupProc proc;
    void* component;
};
std::vector<Entry>& Pending() {
    static std::vector<Entry> list;
    return list;
}
}  // namespace

void RegisterStartup(StartupProc proc, void* component) {
    Pending().push_back({proc, component});
}

void UnregisterStartup(void* component) noexcept {
    std::erase_if(Pending(), [component](const Entry& e) { return e.component == component; });
}

void RunStartup() {
    // Taking the list out first means a procedure registered during this run waits for the next
    // RunStartup.
    std::vector<Entry> list = std::exchange(Pending(), {});
    for (const Entry& e : list) e.proc(e.component);
}

}  // namespace vl
