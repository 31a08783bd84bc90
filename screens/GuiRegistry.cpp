/*
 * Turns a class name into a new control with the given owner. The name becomes an index,
 * CreatedClass maps that to the class to build, and the switch constructs it.
 */
#include "platform/gui/GuiClasses.h"
#include "platform/gui/LayoutClasses.h"
#include "screens/GuiEdit.h"
#include "screens/GuiLayoutReader.h"

namespace rz {

TGuiControl* CreateControl(const std::string& className, TGuiControl* owner) {
    switch (CreatedClass(IndexOfClass(className))) {
        case kClassForm:
            return new TGuiForm(owner);
        case kClassEdit:
            return new TGuiEdit(owner);
        case kClassLabel:
            return new TGuiLabel(owner);
        case kClassListBox:
            return new TGuiListBox(owner);
        case kClassRadioButton:
            return new TGuiRadioButton(owner);
        case kClassCheckBox:
            return new TGuiCheckBox(owner);
        case kClassButton:
            return new TGuiButton(owner);
        case kClassGauge:
            return new TGuiGauge(owner);
        case kClassPaint:
            return new TGuiPaint(owner);
        // An index without a case above ends here; ReadList takes the null as the end of its list.
        default:
            return nullptr;
    }
}

}  // namespace rz
