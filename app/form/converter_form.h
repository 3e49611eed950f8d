// ConverterForm: the converter's ten components, their settings and the nine links of the flow.
// Constructing it creates every window (the main window hidden) and registers the start-up
// procedure that shows it; destroying it frees the components in reverse order of creation.
#pragma once
#include "evaluator/math_parse.h"
#include "platform/components/edit.h"
#include "platform/components/form.h"
#include "platform/components/hub.h"
#include "platform/components/if_else.h"
#include "platform/components/label.h"
#include "platform/components/led_number.h"
#include "platform/components/memo.h"
#include "platform/components/visual_strings.h"

namespace vl {

class ConverterForm {
  public:
    ConverterForm();
    ConverterForm(const ConverterForm&) = delete;  // the links point into this object
    ConverterForm& operator=(const ConverterForm&) = delete;

    // In order of creation; members are destroyed in reverse.
    Form MainForm;
    Edit VelocityEdit;
    Label InputLabel;
    Label ResultLabel;
    LedNumber DecibelDisplay;
    MathParse DecibelCalc;
    Memo MessageMemo;
    IfElse ThresholdCheck;
    VisualStrings ErrorText;
    Hub AcceptHub;

  private:
    void CreateComponents();
    void MakeLinks();
};

}  // namespace vl
