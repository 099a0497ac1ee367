#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/base/Curve.h"
#include "engine/particles/ParticleValues.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

/// How particles are born, move and look. ParticleSystem says when they are born; docs/particles.md shows the fields.
/// Lengths are in the node's units, so scaling the node scales the whole effect.
class ParticleEmitter : public Renderer {
public:
    enum class Shape { eDisc, eRing, eBox };
    /// Whether living particles move with the node or stay behind.
    enum class Space { eLocal, eWorld };

    int ParticleCount() const { return static_cast<int>(mParticles_.size()); }

    void Draw(DrawList& list) override;
    std::optional<Bounds> WorldBounds() const override;
    /// Under a canvas, particles are seen wherever that is.
    bool IsOverlay() const override;
    bool IsDrawnBy(const Camera& camera) const override;

    Space space = Space::eLocal;
    int maxParticles = 500;

    Shape shape = Shape::eDisc;
    float radius = 0.f;
    Vec2 box{0.f};
    /// Particles leave within a fan of `spread` degrees round `direction`, which is counter-clockwise from up.
    float direction = 0.f;
    float spread = 360.f;

    ParticleRange life{1.f};
    ParticleRange speed;
    ParticleRange size{1.f};
    ParticleRange rotation;
    /// Degrees a second.
    ParticleRange spin;
    /// Each particle is born with `color`, or with any mix of the two.
    Color color = kWhite;
    std::optional<Color> otherColor;

    Vec3 gravity{0.f};
    /// The speed falls to 1/e in 1/drag seconds.
    float drag = 0.f;
    /// Factors over the life from 0 to 1; one without keys changes nothing.
    Curve speedOverLife;
    Curve sizeOverLife;
    ColorRamp colorOverLife;

    std::shared_ptr<Sprite> sprite;
    bool additive = true;
    /// Height over width.
    float aspect = 1.f;
    /// Above 0, a particle points along its flight and is longer by the way that it goes in so many seconds.
    float stretch = 0.f;

protected:
    ParticleEmitter() = default;

    /// `shift` moves the birthplace in the world; it counts only for world space.
    void Spawn(RandomSource& random, Vec3 shift = Vec3(0.f));
    /// Makes room at once for so many births, as a burst has, so that the list does not grow a step at a time in the
    /// frame of an explosion. A copy from a pool keeps its room from one use to the next.
    void MakeRoomFor(int births);
    void MoveParticles(float seconds);
    void RemoveParticles() { mParticles_.clear(); }

private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        Color color;
        /// From 0 to 1.
        float age;
        float agePerSecond;
        float size;
        float rotation;
        float spin;
    };
    struct Facing;

    Vec2 DrawBirthplace(Vec2 heading, RandomSource& random) const;
    Quad QuadOf(const Particle& particle, const Facing& facing) const;
    Mat4 ParticlesToWorld() const;

    std::vector<Particle> mParticles_;
};

}  // namespace engine
