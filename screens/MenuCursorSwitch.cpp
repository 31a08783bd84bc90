#include "screens/MenuCursorSwitch.h"

#include "shell/Form1.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteEngine.h"

namespace rz {

void SetMenuCursorVisible(TForm1& form, bool visible) {
    TSpriteEngine* engine = form.SpriteEngine.get();
    if (!engine) return;
    // The cursor is the engine's sprite of that kind; it is never removed.
    const std::int32_t count = engine->GetCount();
    for (std::int32_t i = 0; i < count; ++i)
        if (TSprite* s = engine->GetItem(i); s && s->Name == "cursor") s->Visible = visible;
}

}  // namespace rz
