// Start-up procedures: registered by components while the form class runs, run once, in order,
// at the program's start-up step, then discarded.
#pragma once

namespace vl {

using StartupProc = void (*)(void* component);

void RegisterStartup(StartupProc proc, void* component);
void RunStartup();

}  // namespace vl
