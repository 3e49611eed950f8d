#include "platform/components/form.h"

#include "platform/core/convert.h"
#include "platform/core/startup.h"

namespace vl {

void Form::Create() {
    const Extent screen = Windows().ScreenSize();
    Left = (screen.width - Width) / 2;  // truncating, also on a screen smaller than the window
    Top = (screen.height - Height) / 2;
    MakeWindow(WindowKind::Main, NoWindow, Caption);
    RegisterStartup(&Form::Startup, this);
}

Form::~Form() {
    UnregisterStartup(this);
}

void Form::Startup(void* form) {
    auto& self = *static_cast<Form*>(form);
    Data none;
    Fire(self.OnCreate, none);
    Windows().ShowMain(self.window_);
}

bool Form::CloseQuery() {
    Data answer;
    Read(CloseQueryLink, answer);  // unconnected: NoAnswer, which reads as 0
    if (ToInteger(answer) != 0) return false;
    Data none;
    Fire(OnClose, none);
    // From here on nothing is delivered: the windows are about to go while components still exist.
    SetDelivery(false);
    return true;
}

}  // namespace vl
