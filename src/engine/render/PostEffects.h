#pragma once

namespace engine
{

/// Glow around the bright parts of the picture: what lies above `threshold` (0..1 brightness) is
/// blurred and added back `intensity` times.
struct BloomSettings
{
    bool enabled = false;
    float threshold = 0.8f;
    float intensity = 0.4f;
};

/// Corners darkened by `intensity` (the corner's brightness falls to 1 - 2 x intensity) and the
/// colour channels pulled apart towards the edges by `chromaticAberration` (in percent of the
/// picture's half width at the corners).
struct VignetteSettings
{
    bool enabled = false;
    float intensity = 0.2f;
    float chromaticAberration = 0.2f;
};

/// The passes a camera asks for over its drawn picture, in this order: multisampled drawing, bloom,
/// vignette with chromatic aberration, then fast approximate antialiasing (FXAA). The interface is
/// drawn afterwards and is never touched by them.
struct PostEffects
{
    BloomSettings bloom;
    VignetteSettings vignette;
    bool fxaa = false;
    /// Samples per pixel of the 3D drawing; 1 draws without multisampling.
    int multisampling = 1;

    /// True when any pass after the drawing itself is asked for.
    [[nodiscard]] bool AnyPass() const { return bloom.enabled || vignette.enabled || fxaa; }
    [[nodiscard]] bool Any() const { return AnyPass() || multisampling > 1; }
};

} // namespace engine
