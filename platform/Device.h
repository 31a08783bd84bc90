#pragma once
// The graphics device: initialisation with its event, one frame per Render + Flip.

#include <functional>
#include <string>

#include "platform/Types.h"

namespace rz {

class IGraphicsDevice {
  public:
    virtual ~IGraphicsDevice() = default;

    // Raised by Initialize once the device exists; the handler loads images and fonts and
    // sets success.
    std::function<void(bool& success)> OnInitialize;
    // Raised by Render between clearing the back buffer and ending the scene.
    std::function<void()> OnRender;

    // Creates the device and raises OnInitialize; returns what the handler reported (false
    // as well when the device itself could not be made, with Error saying why).
    virtual bool Initialize() = 0;
    virtual const std::string& Error() const = 0;
    // Clears (when clear is set) with the colour, draws what the canvas has queued so far,
    // raises OnRender, and finishes the frame.
    virtual void Render(Color clearColor, bool clear) = 0;
    // Presents the frame.
    virtual void Flip() = 0;
    virtual void Finalize() = 0;

    virtual bool Windowed() const = 0;
    virtual void SetWindowed(bool windowed) = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

}  // namespace rz
