#pragma once
// The full-screen pass for the driving effects: a radial blur towards the screen centre (speed) and a
// TV-style distortion (scan-line wobble and colour split). When neither shows the scene is drawn
// straight to the window and this pass costs nothing.
//
// The blur's streaks are made at half size: the scene is shrunk once, streaked at that size, and laid
// over the sharp scene where the streaks are long. Near the centre, where they would be a few pixels
// short, the sharp scene shows, so the middle of the picture (the car) keeps every pixel; between the two
// the pictures blend over a band of streak lengths. A software renderer takes the streaks' many samples
// for a quarter of the pixels.

#include "frontend/shader_program.h"

namespace frontend {

// Streak lengths (window pixels) over which the half-size streaks take over from the sharp scene.
inline constexpr float HALF_STREAKS_FROM = 5.0f;
inline constexpr float HALF_STREAKS_FULL = 12.0f;

// One side of the half-size targets: rounded up, so an odd window's last row and column are covered.
int HalfSide(int side);
// The blur reach (the share of the way to the centre that a streak goes) for the driving code's blur
// strength.
float BlurReach(float radialBlur);
// The longest streak on a window of this size for the blur reach: a corner's.
float LongestStreakPixels(float reach, int width, int height);
// Whether any pixel's streak is long enough to be seen, and so the half-size streaks are made.
bool NeedsHalfStreaks(float reach, int width, int height);

class PostEffects {
public:
    PostEffects() = default;
    ~PostEffects();
    PostEffects(const PostEffects&) = delete;
    PostEffects& operator=(const PostEffects&) = delete;

    bool Init();
    // True when this frame needs the pass; then the scene target is bound and sized.
    bool Begin(int width, int height);
    // Draws the scene target onto the window's framebuffer with the effects applied.
    void End(int width, int height, float timeSeconds);

private:
    // A colour texture with its framebuffer.
    struct Target {
        unsigned fbo = 0, color = 0;
    };
    struct CompositePass {
        ShaderProgram program;
        int scene = -1, streaks = -1, size = -1, blur = -1, halfBand = -1, distortion = -1, time = -1;
    };
    static bool BuildComposite(CompositePass& pass, const char* name, const char* defines);
    void Resize(int width, int height);
    void WarmUp(int width, int height);
    void Shrink();
    void StreakHalf();
    void Composite(int width, int height, float timeSeconds);

    ShaderProgram shrinkProgram_, streakProgram_;
    struct {
        int scene;
    } shrinkU_{};
    struct {
        int shrunk, blur;
    } streakU_{};
    CompositePass composite_, distortedComposite_;
    unsigned vao_ = 0, depth_ = 0;
    Target scene_, shrunk_, streaks_;
    int width_ = 0, height_ = 0;
    // This frame's: the blur reach, whether its streaks show, the distortion (0 when none shows).
    float reach_ = 0.0f;
    bool halfStreaks_ = false;
    float distortion_ = 0.0f;
    bool warmedUp_ = false;
};

}  // namespace frontend
