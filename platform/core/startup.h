// Start-up procedures: registered by components while the form class runs, run once, in order,
// at the program's start-up step, then discarded.
#pragma once

namespace vl {

using StartupProc = void (*)(void* component);

void RegisterStartup(StartupProc proc, void* component);
// Drops the procedures of a component that goes before the start-up step has run them.
void UnregisterStartup(void* component) noexcept;
void RunStartup();

}  // namespace vl
