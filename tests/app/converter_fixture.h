// The real ConverterForm on the in-memory window system, started as the program starts it.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/form/converter_form.h"
#include "platform/core/link.h"
#include "platform/core/startup.h"
#include "platform/memory/memory_message_boxes.h"
#include "platform/memory/memory_windows.h"

namespace vl {

// UTF-8, as the memo shows it.
inline const std::string RejectionLine = "Введите число большее нуля!!!";

class ConverterTest : public ::testing::Test {
  public:
    ConverterTest() { RunStartup(); }

    WindowHandle FieldWindow() const { return form.VelocityEdit.Handle(); }
    WindowHandle MemoWindow() const { return form.MessageMemo.Handle(); }
    std::string Field() const { return windows.GetText(FieldWindow()); }
    std::string Memo() const { return windows.GetText(MemoWindow()); }
    std::string Display() const { return std::string(form.DecibelDisplay.DisplayText()); }
    int Redraws() const { return windows.RepaintCount(form.DecibelDisplay.Handle()); }

    MemoryWindows windows;
    WindowSystemScope scope{windows};
    MemoryMessageBoxes boxes;
    MessageBoxesScope boxesScope{boxes};
    ConverterForm form;
    DeliveryScope delivery;  // on for the test; off again before the form goes
};

}  // namespace vl
