// Form: the main window. Centred on the screen when created, hidden until the start-up step.
#pragma once
#include <string>

#include "platform/components/control.h"
#include "platform/core/link.h"

namespace vl {

class Form final : public Control {
  public:
    std::string Caption;  // Windows-1251
    Link OnCreate;        // fired at the start-up step, before the window is shown
    Link OnClose;         // fired when a close goes ahead
    Link CloseQueryLink;  // data: a non-zero integer answer cancels a close

    // Replaces Left and Top by the centred position, creates the window hidden and registers the
    // start-up procedure that shows it.
    void Create();
    ~Form();  // a form freed before the start-up step leaves no procedure behind

    bool CloseQuery() override;

  private:
    static void Startup(void* form);
};

}  // namespace vl
