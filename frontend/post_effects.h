#pragma once
// The full-screen pass for the driving effects: a radial blur towards the screen centre (speed) and a
// TV-style distortion (scan-line wobble and colour split). When both strengths are zero the scene is
// drawn straight to the window and this pass costs nothing.
//
// The blur's long streaks are made at half size: the scene is shrunk once, streaked at that size, and laid
// over the window where the streaks are long. Near the centre, where they are a few pixels short, a pixel
// is streaked from the sharp scene as before, so the middle of the picture (the car) keeps every pixel;
// between the two the pictures blend over a band of streak lengths. A software renderer shades a quarter
// of the pixels for the costly part.

#include "frontend/shader_program.h"

namespace frontend {

// Streak lengths (window pixels) over which the half-size streaks take over from the sharp ones.
inline constexpr float HALF_STREAKS_FROM = 5.0f;
inline constexpr float HALF_STREAKS_FULL = 12.0f;

// One side of the half-size targets: rounded up, so an odd window's last row and column are covered.
int HalfSide(int side);
// The longest streak on a window of this size for the blur reach (the share of the way to the centre
// that the farthest sample goes): a corner's.
float LongestStreakPixels(float reach, int width, int height);
// Whether any pixel's streak is long enough for the half-size streaks.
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
    void Resize(int width, int height);
    void Shrink();
    void StreakHalf(float reach, int width, int height);
    void Composite(float reach, bool halfStreaks, int width, int height, float timeSeconds);

    ShaderProgram shrinkProgram_, streakProgram_, compositeProgram_;
    struct {
        int scene;
    } shrinkU_{};
    struct {
        int shrunk, size, blur;
    } streakU_{};
    struct {
        int scene, streaks, size, blur, halfBand, distortion, time;
    } compositeU_{};
    unsigned vao_ = 0, depth_ = 0;
    Target scene_, shrunk_, streaks_;
    int width_ = 0, height_ = 0;
    float blur_ = 0.0f, distortion_ = 0.0f;
};

}  // namespace frontend
