#pragma once

class Laser;

/// The path of a NormalLaser, and the collider that covers it.
class BeamShape {
public:
    /// How far a beam looks for obstacles, whatever its own length.
    static constexpr float kCastLength = 10.f;

    virtual ~BeamShape() = default;

    /// Works out this frame's path.
    virtual void Trace(Laser& laser) = 0;
    /// Comes once the frame's width is known.
    virtual void FitCollider(Laser& laser) {}
    /// For a shape with lines besides the laser's own.
    virtual void SetWidth(float width) {}
    virtual void OnObstacleLeft() {}
};
