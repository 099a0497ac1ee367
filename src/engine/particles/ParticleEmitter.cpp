/*
 * Keeps the living particles in one list and takes them from birth through motion to quads that
 * face the camera. A derived class drives it: MakeRoomFor before a burst, Spawn for a birth,
 * MoveParticles once a step; Draw and WorldBounds then only read the list. `space` decides where
 * the node's matrix comes in. World particles are converted once, in Spawn, and stay in world
 * units, while local ones stay in the node's units and are converted at drawing through
 * ParticlesToWorld. Age runs from 0 to 1 whatever the life in seconds, so the curves over life can
 * be read with it directly.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>

#include "engine/core/data/Register.h"
#include "engine/render/Camera.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/canvas/Canvas.h"

namespace engine {
namespace {

float FactorAt(const Curve& curve, float age) {
    return curve.keys.empty() ? 1.f : curve.Evaluate(age);
}

// The longer of the transformed x and y axes, so a scale of (2, 3, 9) gives 3. Depth does not
// count, and a mirrored node still gives a positive size.
float ScaleOf(const Mat4& matrix) {
    return std::max(glm::length(Vec3(matrix[0])), glm::length(Vec3(matrix[1])));
}

// Unit vector at an angle counter-clockwise from up: 0 gives (0, 1) and 90 gives (-1, 0).
Vec2 TurnedUp(float degrees) {
    return {-std::sin(degrees * kDegToRad), std::cos(degrees * kDegToRad)};
}

}  // namespace

/// What all quads of one drawing share. They face the viewer.
struct ParticleEmitter::Facing {
    Mat4 toWorld;
    // This is 1 for world space, where toWorld is the identity and the size was scaled at birth.
    float scale;
    Vec3 right;
    Vec3 up;
    Rect uv;
};

void ParticleEmitter::Spawn(RandomSource& random, Vec3 shift) {
    // At the limit the birth is dropped, not put off, and takes nothing from the random stream.
    if (ParticleCount() >= maxParticles) return;
    // Keeps a life of 0 or less from dividing by zero below; such a particle ages by 1000 a second
    // and goes at the next move.
    constexpr float kShortestLife = 1e-3f;
    const Vec2 heading = TurnedUp(direction + ParticleRange{-spread / 2, spread / 2}.Draw(random));
    // A braced list is evaluated from left to right, so the draws follow the order of the fields.
    // Reordering them would change what a given seed produces.
    Particle particle{.position = Vec3(DrawBirthplace(heading, random), 0.f),
                      .velocity = Vec3(heading * speed.Draw(random), 0.f),
                      .color = otherColor ? Lerp(color, *otherColor, random.Value()) : color,
                      .age = 0.f,
                      .agePerSecond = 1.f / std::max(life.Draw(random), kShortestLife),
                      .size = size.Draw(random),
                      .rotation = rotation.Draw(random),
                      .spin = spin.Draw(random)};
    if (space == Space::eWorld) {
        // The w of 1 lets the node's position count for the birthplace, and the w of 0 keeps it
        // out of the velocity. The shift is already in world units, so it is added after the
        // matrix.
        const Mat4& toWorld = GetNode().LocalToWorld();
        particle.position = Vec3(toWorld * Vec4(particle.position, 1.f)) + shift;
        particle.velocity = toWorld * Vec4(particle.velocity, 0.f);
        particle.size *= ScaleOf(toWorld);
    }
    mParticles_.push_back(particle);
}

// Reserves for the living and the newborn together, but not beyond maxParticles, since Spawn drops
// the rest. With 90 living, room for 100 and a burst of 20, 110 are needed and 200 are reserved. A
// negative count or limit is taken as 0.
void ParticleEmitter::MakeRoomFor(int births) {
    const size_t most = static_cast<size_t>(std::max(maxParticles, 0));
    const size_t needed = std::min(mParticles_.size() + static_cast<size_t>(std::max(births, 0)), most);
    // Doubled at least, as the list would have grown, so that bursts one after another do not copy it each time.
    if (needed > mParticles_.capacity()) mParticles_.reserve(std::max(needed, 2 * mParticles_.capacity()));
}

// For a disc or ring the heading also gives the place, so particles fly outwards from the centre.
// A box ignores the heading.
Vec2 ParticleEmitter::DrawBirthplace(Vec2 heading, RandomSource& random) const {
    switch (shape) {
        case Shape::eDisc:
            // The square root spreads births evenly over the area: a draw of 0.25 lands at half
            // the radius, which encloses a quarter of the disc. A radius of 0 skips the draw.
            return radius == 0.f ? Vec2(0.f) : heading * radius * std::sqrt(random.Value());
        case Shape::eRing:
            return heading * radius;
        case Shape::eBox:
            break;
    }
    return Vec2{random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f)} * box;
}

void ParticleEmitter::MoveParticles(float seconds) {
    // For world space only the node's scale is applied to gravity, not its rotation, so the pull
    // keeps its world direction when the node turns. In local space it turns with the node at
    // drawing.
    const Vec3 pull = gravity * seconds * (space == Space::eWorld ? ScaleOf(GetNode().LocalToWorld()) : 1.f);
    // The exponential makes drag independent of the step: two steps of 0.05 keep the same share of
    // the speed as one of 0.1.
    const float speedKept = std::exp(-drag * seconds);
    for (Particle& particle : mParticles_) {
        particle.velocity = (particle.velocity + pull) * speedKept;
        // The factor scales the way covered but is not stored in the velocity; otherwise it would
        // multiply up from step to step.
        particle.position += particle.velocity * (FactorAt(speedOverLife, particle.age) * seconds);
        particle.rotation += particle.spin * seconds;
        particle.age += particle.agePerSecond * seconds;
    }
    // The order of the others is kept, so older particles are still drawn before younger ones.
    std::erase_if(mParticles_, [](const Particle& particle) { return particle.age >= 1.f; });
}

void ParticleEmitter::Draw(DrawList& list) {
    if (mParticles_.empty()) return;
    const Quat view = list.GetCamera() ? list.GetCamera()->GetNode().Rotation() : kNoRotation;
    const Mat4 toWorld = ParticlesToWorld();
    const Facing facing{toWorld, ScaleOf(toWorld), view * kRight, view * kUp, sprite ? sprite->Uv() : Rect{0, 0, 1, 1}};
    Paint paint = MakePaint(sprite ? sprite->texture.get() : nullptr);
    paint.additive = additive;
    // QuadOf returns corners in the world, hence the identity matrix here.
    for (const Particle& particle : mParticles_) list.AddQuads(QuadOf(particle, facing), Mat4(1.f), paint);
}

Quad ParticleEmitter::QuadOf(const Particle& particle, const Facing& facing) const {
    const float width = particle.size * FactorAt(sizeOverLife, particle.age) * facing.scale;
    float height = width * aspect;
    Vec2 top = TurnedUp(particle.rotation);
    if (stretch > 0.f) {
        // The w of 0 leaves out the node's position. What counts below is the velocity as seen on
        // the screen plane, so flight straight at the viewer gives a pace of 0 and keeps the
        // particle's own rotation.
        const Vec3 velocity = facing.toWorld * Vec4(particle.velocity, 0.f);
        const Vec2 seen(glm::dot(velocity, facing.right), glm::dot(velocity, facing.up));
        if (const float pace = glm::length(seen); pace > 0.f) {
            top = seen / pace;
            // A seen pace of 10 with a stretch of 0.1 adds 1 unit to the height.
            height += pace * FactorAt(speedOverLife, particle.age) * stretch;
        }
    }

    const Vec3 center = facing.toWorld * Vec4(particle.position, 1.f);
    const Vec3 along = facing.right * top.x + facing.up * top.y;
    // A quarter turn clockwise from `along`: with top at (0, 1), along is the camera's up and
    // across is its right.
    const Vec3 across = facing.right * top.y - facing.up * top.x;
    Quad quad = MakeQuad({-width / 2, -height / 2, width, height}, facing.uv,
                         particle.color * colorOverLife.Evaluate(particle.age));
    for (Vertex& corner : quad) corner.position = center + across * corner.position.x + along * corner.position.y;
    return quad;
}

std::optional<Bounds> ParticleEmitter::WorldBounds() const {
    Bounds bounds;
    for (const Particle& particle : mParticles_) {
        const float width = particle.size * FactorAt(sizeOverLife, particle.age);
        // The reach is the full longer side, not half of it, so a corner stays inside however the
        // quad is turned. Sizes are left unscaled here, as the matrix at the end applies to the
        // whole box.
        bounds.Include(particle.position, width * std::max(aspect, 1.f) + glm::length(particle.velocity) * stretch);
    }
    return bounds.Transformed(ParticlesToWorld());
}

bool ParticleEmitter::IsOverlay() const {
    const Canvas* canvas = Canvas::Around(&GetNode());
    return canvas && canvas->IsOverlay();
}

bool ParticleEmitter::IsDrawnBy(const Camera& camera) const {
    const Canvas* canvas = Canvas::Around(&GetNode());
    return canvas ? canvas->IsDrawnBy(camera) : Renderer::IsDrawnBy(camera);
}

// World particles had the node's matrix applied in Spawn; applying it again would place them
// twice.
Mat4 ParticleEmitter::ParticlesToWorld() const {
    return space == Space::eLocal ? GetNode().LocalToWorld() : Mat4(1.f);
}

}  // namespace engine

REGISTER_ENUM(engine::ParticleEmitter::Shape, eDisc, eRing, eBox);
REGISTER_ENUM(engine::ParticleEmitter::Space, eLocal, eWorld);
REGISTER_CLASS(engine::ParticleEmitter, engine::Renderer, space, maxParticles, shape, radius, box, direction, spread,
               life, speed, size, rotation, spin, color, otherColor, gravity, drag, speedOverLife, sizeOverLife,
               colorOverLife, sprite, additive, aspect, stretch);
