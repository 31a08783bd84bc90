#pragma once
// Everything the game needs from the machine, handed to the main form at start-up. The SDL
// build fills it with real components, the tests with fakes.

#include "platform/Audio.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/Fonts.h"
#include "platform/Http.h"
#include "platform/Images.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Shell.h"
#include "platform/Window.h"

namespace rz {

struct Platform {
    IWindow* window = nullptr;
    IGraphicsDevice* device = nullptr;
    ICanvas* canvas = nullptr;
    IImageList* images = nullptr;
    IFontList* fonts = nullptr;
    IKeyboard* keyboard = nullptr;
    IMouse* mouse = nullptr;
    IAudio* audio = nullptr;
    IClock* clock = nullptr;
    IRandom* random = nullptr;
    IShell* shell = nullptr;
    IMessageBox* messageBox = nullptr;
    IHttp* http = nullptr;
    Timer* frameTimer = nullptr;   // the form's Timer (frames)
    Timer* windowTimer = nullptr;  // the form's Timer1 (100 ms)
};

}  // namespace rz
