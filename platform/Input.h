#pragma once
// The play-time keyboard and mouse (the exclusive devices read once per tick).

namespace rz {

class IKeyboard {
  public:
    virtual ~IKeyboard() = default;
    virtual bool Initialize() = 0;
    // Reads the 256-byte key state once per tick.
    virtual void Update() = 0;
    // True when the key with this scan code was down at the last Update.
    virtual bool Key(int scanCode) const = 0;
};

class IMouse {
  public:
    virtual ~IMouse() = default;
    // Acquires the exclusive (relative) mouse.
    virtual bool Initialize() = 0;
    // Releases it, so the system cursor works again.
    virtual void Finalize() = 0;
    // Sums the buffered relative motion and records button events; acquires again when
    // released.
    virtual void Update() = 0;
    virtual int DeltaX() const = 0;
    virtual int DeltaY() const = 0;
    // Whether the last buffered event of the button was a press.
    virtual bool Pressed(int button) const = 0;
};

}  // namespace rz
