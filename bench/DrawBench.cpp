/*
 * Finds the boss fight moment with the most draw calls, then compares the engine's time for that
 * picture with a plain OpenGL ES loop's. The search keeps only a stage and a look number, so the
 * measurement starts that stage anew and flies the same number of looks. The frame built there is
 * copied into the bare loop, textures included, before timing starts. The loop has its own
 * context, which it makes current to work and releases afterwards.
 */
#include <GLES3/gl3.h>

#include <map>
#include <stdexcept>
#include <string_view>

#include "Bench.h"
#include "engine/core/runtime/Time.h"
#include "engine/render/Capture.h"
#include "engine/render/Screen.h"
#include "engine/render/frame/Frame.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/OffscreenContext.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "support/player/Journey.h"
#include "support/player/Pilot.h"

using namespace engine;

namespace {

constexpr double kLookSeconds = 0.5;
const int kLooks = Bench::Count(40, 2);
const int kSamples = Bench::Count(30, 3);
/// The short form looks at the first boss fight alone.
const int kShortStages = 1;

const Bench::GoalOf kCallsGoal("draw_calls", Bench::Below(50));
const Bench::GoalOf kVersusGoal("draw_vs_bare_gl", Bench::AtMost(1.5));

/// Moves a battle that has just started on to its last wave, its boss, with an unhurt pilot.
void FlyToBossFight(Journey& game) {
    plane::SetInvincible(true);
    CurrentBattle& battle = Manager<CurrentBattle>();
    battle.mCurrentWave_ = battle.WaveCount();
    // With 12 waves the last has index 11. The status is asked for too, so a last wave that is not
    // being fought yet does not end the flight.
    const auto fighting = [&] {
        return battle.GetCurrentWaveIndex() >= battle.WaveCount() - 1 &&
               battle.FightStatus == PlayerFightStatus::eFighting;
    };
    // Running out of the 30 seconds is no error here: a stage without waves also passes through,
    // and the search looks at the wave count afterwards.
    std::ignore = Pilot(game).FlyUntil(fighting, 30);
}

int DrawCalls() {
    Frame frame;
    frame.Build();
    return frame.DrawCalls();
}

struct Busiest {
    int stage = 0;
    int look = 0;
    int drawCalls = 0;
};

/// Every boss fight of the campaign, each looked at every half second for twenty seconds.
Busiest FindBusiestBossFight() {
    Busiest busiest;
    // In the full form the loop has no bound of its own and ends at the stage without waves; the
    // short form also stops after stage 0.
    for (int stage = 0; !Bench::IsShort() || stage < kShortStages; ++stage) {
        Journey game = Journey::InBattle(Journey::Stage{stage});
        FlyToBossFight(game);
        // The campaign ends with a teaser that has no waves.
        if (Manager<CurrentBattle>().WaveCount() == 0) return busiest;
        for (int look = 0; look < kLooks; ++look) {
            // A condition that stays false lets the whole half second pass, so look 0 is counted
            // half a second into the fight, not at its start.
            std::ignore = Pilot(game).FlyUntil([] { return false; }, kLookSeconds);
            if (const int calls = DrawCalls(); calls > busiest.drawCalls) busiest = {stage, look, calls};
        }
    }
    return busiest;
}

/// The triangles of a built frame, drawn with as little as OpenGL ES needs: one program, one buffer, a bind and a
/// draw for each batch, and the picture read back as the engine reads it. The engine draws its captures in a context
/// of their own, which it lets go after each; the loop has one of the same driver, current while it works.
class BareLoop {
public:
    // What Draw needs is copied or uploaded here, so it does not go back to the frame, and the
    // cost of texture uploads stays out of the timed draws.
    explicit BareLoop(const Frame& frame) {
        mProgram_ = Link();
        glGenVertexArrays(1, &mVertexArray_);
        glBindVertexArray(mVertexArray_);
        glGenBuffers(2, mBuffers_);
        glGenTextures(1, &mTarget_);
        glBindTexture(GL_TEXTURE_2D, mTarget_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Screen::kWidth, Screen::kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glGenFramebuffers(1, &mFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTarget_, 0);
        for (const Frame::Pass& pass : frame.Passes()) {
            const Target target =
                pass.target ? TargetFor(*pass.target) : Target{mFramebuffer_, {Screen::kWidth, Screen::kHeight}};
            Pass& bare = mPasses_.emplace_back(
                Pass{pass.list.WorldToClip(), pass.list.Vertices(), pass.list.Indices(), {}, pass.clear, target});
            for (const Batch& batch : pass.list.Batches()) {
                bare.batches.push_back({TextureFor(batch.state.texture), batch.firstIndex, batch.indexCount});
            }
        }
        mPicture_.resize(size_t(Screen::kWidth) * Screen::kHeight * 4);
        mContext_.Release();
    }
    BareLoop(const BareLoop&) = delete;

    ~BareLoop() {
        if (!mContext_.MakeCurrent()) return;
        // Only the framebuffers go here. The colour texture of a render target is listed in
        // mTextures_ under the same address and goes with the next loop.
        for (const auto& [target, made] : mTargets_) glDeleteFramebuffers(1, &made.framebuffer);
        for (const auto& [texture, name] : mTextures_) glDeleteTextures(1, &name);
        glDeleteFramebuffers(1, &mFramebuffer_);
        glDeleteTextures(1, &mTarget_);
        glDeleteBuffers(2, mBuffers_);
        glDeleteVertexArrays(1, &mVertexArray_);
        glDeleteProgram(mProgram_);
    }

    void Draw() {
        if (!mContext_.MakeCurrent()) throw std::runtime_error("the bare loop's context is taken");
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Colours arrive multiplied by their alpha. Half-transparent red, (0.5, 0, 0, 0.5), over
        // white gives 0.5 + 0.5 = 1 for red and 0 + 0.5 = 0.5 for green.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glUseProgram(mProgram_);
        glBindVertexArray(mVertexArray_);
        glBindBuffer(GL_ARRAY_BUFFER, mBuffers_[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mBuffers_[1]);
        // The vertex layout must be described after the array buffer is bound, because GL
        // attribute pointers remember the buffer bound at that moment. The glBufferData calls
        // below replace its storage and keep its name, so once per Draw is enough.
        DescribePackedVertex();
        // No unit is assigned to uTexture; a sampler starts at 0 after linking, which is the unit
        // made active here.
        glActiveTexture(GL_TEXTURE0);
        for (const Pass& pass : mPasses_) {
            glBindFramebuffer(GL_FRAMEBUFFER, pass.target.framebuffer);
            glViewport(0, 0, pass.target.size.x, pass.target.size.y);
            if (pass.clear) {
                glClearColor(pass.clear->r * pass.clear->a, pass.clear->g * pass.clear->a,
                             pass.clear->b * pass.clear->a, pass.clear->a);
                glClear(GL_COLOR_BUFFER_BIT);
            }
            glUniformMatrix4fv(glGetUniformLocation(mProgram_, "uWorldToClip"), 1, GL_FALSE, &pass.worldToClip[0][0]);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(pass.vertices.size() * sizeof(PackedVertex)), pass.vertices.data(),
                         GL_STREAM_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(pass.indices.size() * sizeof(uint32_t)),
                         pass.indices.data(), GL_STREAM_DRAW);
            for (const BareBatch& batch : pass.batches) {
                glBindTexture(GL_TEXTURE_2D, batch.texture);
                // GL wants a byte offset into the index buffer, so a batch that starts at index 6
                // begins at byte 24.
                glDrawElements(GL_TRIANGLES, GLsizei(batch.count), GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(batch.first * sizeof(uint32_t)));
            }
        }
        // The last pass may have drawn into another target. Reading the pixels also waits for the
        // drawing to finish, which brings the rendering itself into the measured time.
        glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer_);
        glReadPixels(0, 0, Screen::kWidth, Screen::kHeight, GL_RGBA, GL_UNSIGNED_BYTE, mPicture_.data());
        mContext_.Release();
    }

private:
    struct BareBatch {
        GLuint texture = 0;
        uint32_t first = 0;
        uint32_t count = 0;
    };
    struct Target {
        GLuint framebuffer = 0;
        glm::ivec2 size;
    };
    struct Pass {
        Mat4 worldToClip;
        std::vector<PackedVertex> vertices;
        std::vector<uint32_t> indices;
        std::vector<BareBatch> batches;
        std::optional<Color> clear;
        Target target;
    };

    static GLuint Compile(GLenum kind, std::string_view source) {
        const GLuint shader = glCreateShader(kind);
        const char* text = source.data();
        const auto length = static_cast<GLint>(source.size());
        glShaderSource(shader, 1, &text, &length);
        glCompileShader(shader);
        return shader;
    }

    static GLuint Link() {
        const GLuint program = glCreateProgram();
        const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexSource);
        // The added colour is weighted by the texel's alpha, so transparent texels gain none, and
        // alpha itself is left out of the addition. A grey texel of 0.5 at alpha 0.5, multiplied
        // by 1 with 0.2 red added, gives red 0.5 + 0.5 * 0.2 = 0.6 and alpha 0.5.
        const GLuint fragment = Compile(GL_FRAGMENT_SHADER, R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vMultiply;
in vec4 vAdd;
out vec4 oColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    oColor = texel * vMultiply + texel.a * vec4(vAdd.rgb, 0.0);
})");
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return program;
    }

    // Acts on the texture bound at the moment. The default minifying filter expects mipmaps; these
    // textures have a single level and would count as incomplete without this.
    static void SetSampling() {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }

    Target TargetFor(const RenderTarget& target) {
        Target& made = mTargets_[&target];
        if (made.framebuffer) return made;
        made.size = glm::ivec2(target.Width(), target.Height());
        // Filed under the target's own address, so a batch that uses the target as its texture
        // samples what its pass drew.
        GLuint& name = mTextures_[&target];
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, made.size.x, made.size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        SetSampling();
        glGenFramebuffers(1, &made.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, made.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
        return made;
    }

    /// Uploaded once, as a game would at loading.
    GLuint TextureFor(const Texture* texture) {
        // Must come before the lookup: it files the target's colour texture, which is then found
        // and returned instead of uploading pixels.
        if (const auto* target = dynamic_cast<const RenderTarget*>(texture)) TargetFor(*target);
        GLuint& name = mTextures_[texture];
        if (name) return name;
        // Batches without a texture share one white pixel under the null key; white times a vertex
        // colour leaves that colour.
        const Bitmap white(1, 1, Pixel::Of(kWhite));
        const Bitmap& pixels = texture ? texture->Pixels() : white;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.pixels.data());
        SetSampling();
        return name;
    }

    OffscreenContext mContext_;
    GLuint mProgram_ = 0;
    GLuint mVertexArray_ = 0;
    GLuint mBuffers_[2] = {};
    GLuint mTarget_ = 0;
    GLuint mFramebuffer_ = 0;
    std::map<const Texture*, GLuint> mTextures_;
    std::map<const RenderTarget*, Target> mTargets_;
    std::vector<Pass> mPasses_;
    std::vector<uint8_t> mPicture_;
};

/// The busiest boss fight: its draw calls, and the time that the engine takes to build and draw its frame against a
/// bare loop that draws the same triangles in the same software-rendered context.
void MeasureDrawing() {
    const Busiest busiest = FindBusiestBossFight();
    Bench::Report("draw_calls", busiest.drawCalls);
    Bench::Report("draw_calls_stage", busiest.stage + 1);

    Journey game = Journey::InBattle(Journey::Stage{busiest.stage});
    FlyToBossFight(game);
    // Look 3 was counted after four flights of half a second, so the replay includes the look
    // itself.
    for (int look = 0; look <= busiest.look; ++look) {
        std::ignore = Pilot(game).FlyUntil([] { return false; }, kLookSeconds);
    }
    // Makes the engine's context current, and its textures uploaded.
    std::ignore = CaptureScreen();
    Frame frame;
    frame.Build();
    BareLoop bare(frame);
    bare.Draw();
    // No game time is flown between samples, so the captures repeat one moment.
    const double engine = Bench::MedianSeconds(kSamples, [] { std::ignore = CaptureScreen(); });
    const double bareGl = Bench::MedianSeconds(kSamples, [&] { bare.Draw(); });
    Bench::Report("draw_vs_bare_gl", engine / bareGl);
    Bench::Report("draw_busiest_frame_share", engine / Time::kStep);
}

const Bench kDrawing("draw", MeasureDrawing);

}  // namespace
