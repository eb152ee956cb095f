#pragma once

#include "engine/render/GlProgram.h"
#include "engine/render/PostEffects.h"

namespace engine
{

struct GlApi;

/// The passes over a drawn 3D picture (`PostEffects`): the scenes draw into a framebuffer of its
/// own (multisampled when asked), which is then resolved and run through bloom, vignette with
/// chromatic aberration and FXAA into the surface's framebuffer. Its targets are made on first use
/// and again when the size or the sample count changes. GL thread only.
class PostProcessor
{
public:
    explicit PostProcessor(const GlApi& gl);
    PostProcessor(const PostProcessor&) = delete;
    PostProcessor& operator=(const PostProcessor&) = delete;
    ~PostProcessor();

    [[nodiscard]] bool IsValid() const;

    /// Makes the targets for a picture of this size and binds the framebuffer the scenes are to
    /// draw into. False when the targets cannot be made: the caller then draws straight onto the
    /// surface, without the effects.
    [[nodiscard]] bool Begin(const PostEffects& effects, int width, int height);
    /// Resolves the drawing and runs the passes into `targetFramebuffer` (the surface's).
    void Finish(unsigned targetFramebuffer);

    /// Samples actually used for `requested` on this GL (clamped to what it offers, 1 at least).
    [[nodiscard]] int SupportedSamples(int requested) const;

private:
    struct Target
    {
        unsigned framebuffer = 0;
        unsigned texture = 0;
        int width = 0;
        int height = 0;
    };

    bool MakeTargets(int width, int height, int samples);
    void DestroyTargets();
    bool MakeTextureTarget(Target& target, int width, int height, bool withDepth);
    void DestroyTarget(Target& target);
    /// Draws the bound program over `destination`, or over `destinationFramebuffer` when it is null.
    void DrawPass(const Target* destination, unsigned destinationFramebuffer, int width, int height);
    void RunBloom();

    const GlApi& _gl;
    GlProgram _brightProgram;
    GlProgram _blurProgram;
    GlProgram _compositeProgram;
    GlProgram _fxaaProgram;
    unsigned _vertexArray = 0;

    PostEffects _effects;
    int _width = 0;
    int _height = 0;
    int _samples = 0;
    int _maxSamples = 1;
    Target _scene;         // the resolved picture (and the drawing itself without multisampling)
    unsigned _sceneDepth = 0;
    unsigned _msaaFramebuffer = 0;
    unsigned _msaaColor = 0;
    unsigned _msaaDepth = 0;
    Target _bloomHalf;
    Target _bloomA;
    Target _bloomB;
    Target _composite;
};

} // namespace engine
