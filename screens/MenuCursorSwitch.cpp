/*
 * Shows or hides the form's cursor, doing nothing when it has none.
 */
#include "screens/MenuCursorSwitch.h"

#include "screens/Cursor.h"
#include "shell/Form1.h"

namespace rz {

void SetMenuCursorVisible(TForm1& form, bool visible) {
    if (form.Cursor) form.Cursor->Visible = visible;
}

}  // namespace rz
