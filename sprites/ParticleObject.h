#pragma once
// The base of the particle systems: a tagged position that updates over time.

#include <string>

namespace rz {

class TXObject {
  public:
    virtual ~TXObject() = default;

    std::string Name;  // tag; "dontpaint" keeps a system out of the filtered frame drawing
    float X = 0, Y = 0;
    float Heading = 0;

    virtual void Update(float Delta) = 0;
    // Turns the heading toward (x, y) and returns it.
    virtual float TurnToward(double x, double y);
};

}  // namespace rz
