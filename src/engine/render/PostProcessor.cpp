#include "engine/render/PostProcessor.h"

#include "engine/core/EngineLog.h"
#include "engine/render/GlApi.h"

#include <algorithm>
#include <string>

namespace engine
{

namespace
{

// A full-screen triangle; vUv runs 0..1 over the picture from its bottom-left corner.
constexpr const char* kPassVertexShader = R"(#version 330 core
out vec2 vUv;
void main()
{
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Half-size copy of what is brighter than the threshold, with a soft knee so the glow does not
// switch on and off with a pixel's last bit of brightness.
constexpr const char* kBrightFragmentShader = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uSourceTexel;
uniform float uThreshold;
out vec4 fragColor;
void main()
{
    vec3 color = 0.25 * (texture(uSource, vUv + vec2(-1.0, -1.0) * uSourceTexel).rgb +
                         texture(uSource, vUv + vec2(1.0, -1.0) * uSourceTexel).rgb +
                         texture(uSource, vUv + vec2(-1.0, 1.0) * uSourceTexel).rgb +
                         texture(uSource, vUv + vec2(1.0, 1.0) * uSourceTexel).rgb);
    float brightness = max(color.r, max(color.g, color.b));
    const float knee = 0.1;
    float soft = clamp(brightness - uThreshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee);
    float share = max(soft, brightness - uThreshold) / max(brightness, 1e-4);
    fragColor = vec4(color * share, 1.0);
}
)";

// Nine-tap Gaussian along one direction, in five linearly filtered reads.
constexpr const char* kBlurFragmentShader = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 fragColor;
void main()
{
    vec3 sum = texture(uSource, vUv).rgb * 0.2270270270;
    sum += texture(uSource, vUv + uStep * 1.3846153846).rgb * 0.3162162162;
    sum += texture(uSource, vUv - uStep * 1.3846153846).rgb * 0.3162162162;
    sum += texture(uSource, vUv + uStep * 3.2307692308).rgb * 0.0702702703;
    sum += texture(uSource, vUv - uStep * 3.2307692308).rgb * 0.0702702703;
    fragColor = vec4(sum, 1.0);
}
)";

constexpr const char* kCompositeFragmentShader = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform vec2 uTexel;
uniform int uUseBloom;
uniform float uBloomIntensity;
uniform int uUseVignette;
uniform float uVignette;
uniform float uAberration;
out vec4 fragColor;
void main()
{
    vec2 coords = (vUv - 0.5) * 2.0; // -1..1 across the picture
    float distance2 = dot(coords, coords); // 2 at the corners
    vec3 color;
    if (uUseVignette != 0 && uAberration > 0.0)
    {
        vec2 shift = coords * distance2 * uAberration * 10.0 * uTexel;
        color = vec3(texture(uScene, vUv - shift).r, texture(uScene, vUv).g, texture(uScene, vUv + shift).b);
    }
    else
        color = texture(uScene, vUv).rgb;
    if (uUseBloom != 0)
        color += texture(uBloom, vUv).rgb * uBloomIntensity;
    if (uUseVignette != 0)
        color *= clamp(1.0 - uVignette * distance2, 0.0, 1.0);
    fragColor = vec4(color, 1.0);
}
)";

// Fast approximate antialiasing: where the brightness changes across an edge, blends along the
// edge's direction, and keeps the wider blend only when it stays within the neighbours' range.
constexpr const char* kFxaaFragmentShader = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
out vec4 fragColor;
void main()
{
    const vec3 kLuma = vec3(0.299, 0.587, 0.114);
    const float kReduceMin = 1.0 / 128.0;
    const float kReduceMul = 1.0 / 8.0;
    const float kSpanMax = 8.0;
    float lumaNW = dot(texture(uSource, vUv + vec2(-1.0, 1.0) * uTexel).rgb, kLuma);
    float lumaNE = dot(texture(uSource, vUv + vec2(1.0, 1.0) * uTexel).rgb, kLuma);
    float lumaSW = dot(texture(uSource, vUv + vec2(-1.0, -1.0) * uTexel).rgb, kLuma);
    float lumaSE = dot(texture(uSource, vUv + vec2(1.0, -1.0) * uTexel).rgb, kLuma);
    vec3 centre = texture(uSource, vUv).rgb;
    float lumaM = dot(centre, kLuma);
    float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
    float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
    vec2 direction = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)), (lumaNW + lumaSW) - (lumaNE + lumaSE));
    float reduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * 0.25 * kReduceMul, kReduceMin);
    float scale = 1.0 / (min(abs(direction.x), abs(direction.y)) + reduce);
    direction = clamp(direction * scale, vec2(-kSpanMax), vec2(kSpanMax)) * uTexel;
    vec3 near = 0.5 * (texture(uSource, vUv + direction * (1.0 / 3.0 - 0.5)).rgb +
                       texture(uSource, vUv + direction * (2.0 / 3.0 - 0.5)).rgb);
    vec3 wide = near * 0.5 + 0.25 * (texture(uSource, vUv - direction * 0.5).rgb +
                                     texture(uSource, vUv + direction * 0.5).rgb);
    float lumaWide = dot(wide, kLuma);
    fragColor = vec4((lumaWide < lumaMin || lumaWide > lumaMax) ? near : wide, 1.0);
}
)";

/// Blur rounds over the quarter-size glow and the spacing of their taps in its texels: the glow
/// reaches about 4 % of the picture's width beyond a bright edge.
constexpr int kBloomBlurRounds = 3;
constexpr float kBloomTapSpacing = 1.5f;

} // namespace

PostProcessor::PostProcessor(const GlApi& gl)
    : _gl(gl), _brightProgram(gl, "bloom bright pass", kPassVertexShader, kBrightFragmentShader),
      _blurProgram(gl, "bloom blur", kPassVertexShader, kBlurFragmentShader),
      _compositeProgram(gl, "post composite", kPassVertexShader, kCompositeFragmentShader),
      _fxaaProgram(gl, "fxaa", kPassVertexShader, kFxaaFragmentShader)
{
    _gl.GenVertexArrays(1, &_vertexArray);
    GLint maxSamples = 1;
    _gl.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    _maxSamples = std::max(1, static_cast<int>(maxSamples));
}

PostProcessor::~PostProcessor()
{
    DestroyTargets();
    if (_vertexArray != 0)
        _gl.DeleteVertexArrays(1, &_vertexArray);
}

bool PostProcessor::IsValid() const
{
    return _brightProgram.IsValid() && _blurProgram.IsValid() && _compositeProgram.IsValid() && _fxaaProgram.IsValid();
}

int PostProcessor::SupportedSamples(int requested) const
{
    return std::clamp(requested, 1, _maxSamples);
}

bool PostProcessor::Begin(const PostEffects& effects, int width, int height)
{
    if (!IsValid() || width <= 0 || height <= 0)
        return false;
    _effects = effects;
    const int samples = SupportedSamples(effects.multisampling);
    if (width != _width || height != _height || samples != _samples)
    {
        DestroyTargets();
        if (!MakeTargets(width, height, samples))
        {
            DestroyTargets();
            return false;
        }
    }
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _samples > 1 ? _msaaFramebuffer : _scene.framebuffer);
    _gl.Viewport(0, 0, width, height);
    return true;
}

void PostProcessor::Finish(unsigned targetFramebuffer)
{
    const bool anyPass = _effects.AnyPass();
    if (_samples > 1)
    {
        // Resolve the samples: into the picture the passes read, or straight onto the surface.
        _gl.BindFramebuffer(GL_READ_FRAMEBUFFER, _msaaFramebuffer);
        _gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, anyPass ? _scene.framebuffer : targetFramebuffer);
        _gl.BlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    else if (!anyPass)
    {
        _gl.BindFramebuffer(GL_READ_FRAMEBUFFER, _scene.framebuffer);
        _gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, targetFramebuffer);
        _gl.BlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    if (anyPass)
    {
        _gl.Disable(GL_DEPTH_TEST);
        _gl.Disable(GL_BLEND);
        _gl.Disable(GL_CULL_FACE);
        _gl.DepthMask(GL_FALSE);
        _gl.BindVertexArray(_vertexArray);
        _gl.ActiveTexture(GL_TEXTURE0);
        if (_effects.bloom.enabled)
            RunBloom();

        const float texelX = 1.0f / static_cast<float>(_width);
        const float texelY = 1.0f / static_cast<float>(_height);
        const bool composite = _effects.bloom.enabled || _effects.vignette.enabled;
        unsigned fxaaSource = _scene.texture;
        if (composite)
        {
            _gl.UseProgram(_compositeProgram.Id());
            _gl.Uniform1i(_compositeProgram.Uniform("uScene"), 0);
            _gl.Uniform1i(_compositeProgram.Uniform("uBloom"), 1);
            _gl.Uniform2f(_compositeProgram.Uniform("uTexel"), texelX, texelY);
            _gl.Uniform1i(_compositeProgram.Uniform("uUseBloom"), _effects.bloom.enabled ? 1 : 0);
            _gl.Uniform1f(_compositeProgram.Uniform("uBloomIntensity"), _effects.bloom.intensity);
            _gl.Uniform1i(_compositeProgram.Uniform("uUseVignette"), _effects.vignette.enabled ? 1 : 0);
            _gl.Uniform1f(_compositeProgram.Uniform("uVignette"), _effects.vignette.intensity);
            _gl.Uniform1f(_compositeProgram.Uniform("uAberration"), _effects.vignette.chromaticAberration);
            _gl.ActiveTexture(GL_TEXTURE1);
            _gl.BindTexture(GL_TEXTURE_2D, _effects.bloom.enabled ? _bloomB.texture : 0u);
            _gl.ActiveTexture(GL_TEXTURE0);
            _gl.BindTexture(GL_TEXTURE_2D, _scene.texture);
            DrawPass(_effects.fxaa ? &_composite : nullptr, targetFramebuffer, _width, _height);
            fxaaSource = _composite.texture;
            _gl.ActiveTexture(GL_TEXTURE1);
            _gl.BindTexture(GL_TEXTURE_2D, 0);
            _gl.ActiveTexture(GL_TEXTURE0);
        }
        if (_effects.fxaa)
        {
            _gl.UseProgram(_fxaaProgram.Id());
            _gl.Uniform1i(_fxaaProgram.Uniform("uSource"), 0);
            _gl.Uniform2f(_fxaaProgram.Uniform("uTexel"), texelX, texelY);
            _gl.BindTexture(GL_TEXTURE_2D, fxaaSource);
            DrawPass(nullptr, targetFramebuffer, _width, _height);
        }
        _gl.BindTexture(GL_TEXTURE_2D, 0);
        _gl.BindVertexArray(0);
        _gl.UseProgram(0);
        _gl.DepthMask(GL_TRUE);
    }
    _gl.BindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
    _gl.Viewport(0, 0, _width, _height);
}

void PostProcessor::RunBloom()
{
    _gl.UseProgram(_brightProgram.Id());
    _gl.Uniform1i(_brightProgram.Uniform("uSource"), 0);
    _gl.Uniform2f(_brightProgram.Uniform("uSourceTexel"), 1.0f / static_cast<float>(_width),
                  1.0f / static_cast<float>(_height));
    _gl.Uniform1f(_brightProgram.Uniform("uThreshold"), _effects.bloom.threshold);
    _gl.BindTexture(GL_TEXTURE_2D, _scene.texture);
    DrawPass(&_bloomHalf, 0, _bloomHalf.width, _bloomHalf.height);

    // The first horizontal pass also halves the size again; the glow ends in _bloomB.
    _gl.UseProgram(_blurProgram.Id());
    _gl.Uniform1i(_blurProgram.Uniform("uSource"), 0);
    const int step = _blurProgram.Uniform("uStep");
    const Target* source = &_bloomHalf;
    for (int round = 0; round < kBloomBlurRounds; ++round)
    {
        _gl.Uniform2f(step, kBloomTapSpacing / static_cast<float>(source == &_bloomHalf ? _bloomA.width : source->width),
                      0.0f);
        _gl.BindTexture(GL_TEXTURE_2D, source->texture);
        DrawPass(&_bloomA, 0, _bloomA.width, _bloomA.height);
        _gl.Uniform2f(step, 0.0f, kBloomTapSpacing / static_cast<float>(_bloomA.height));
        _gl.BindTexture(GL_TEXTURE_2D, _bloomA.texture);
        DrawPass(&_bloomB, 0, _bloomB.width, _bloomB.height);
        source = &_bloomB;
    }
}

void PostProcessor::DrawPass(const Target* destination, unsigned destinationFramebuffer, int width,
                             int height)
{
    _gl.BindFramebuffer(GL_FRAMEBUFFER, destination != nullptr ? destination->framebuffer : destinationFramebuffer);
    _gl.Viewport(0, 0, width, height);
    _gl.DrawArrays(GL_TRIANGLES, 0, 3);
}

bool PostProcessor::MakeTextureTarget(Target& target, int width, int height, bool withDepth)
{
    target.width = std::max(width, 1);
    target.height = std::max(height, 1);
    _gl.GenTextures(1, &target.texture);
    _gl.BindTexture(GL_TEXTURE_2D, target.texture);
    _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width, target.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _gl.BindTexture(GL_TEXTURE_2D, 0);
    _gl.GenFramebuffers(1, &target.framebuffer);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    _gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
    if (withDepth)
    {
        _gl.GenRenderbuffers(1, &_sceneDepth);
        _gl.BindRenderbuffer(GL_RENDERBUFFER, _sceneDepth);
        _gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target.width, target.height);
        _gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _sceneDepth);
        _gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    return _gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool PostProcessor::MakeTargets(int width, int height, int samples)
{
    _width = width;
    _height = height;
    _samples = samples;
    bool complete = MakeTextureTarget(_scene, width, height, true);
    if (complete && samples > 1)
    {
        _gl.GenRenderbuffers(1, &_msaaColor);
        _gl.BindRenderbuffer(GL_RENDERBUFFER, _msaaColor);
        _gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        _gl.GenRenderbuffers(1, &_msaaDepth);
        _gl.BindRenderbuffer(GL_RENDERBUFFER, _msaaDepth);
        _gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
        _gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
        _gl.GenFramebuffers(1, &_msaaFramebuffer);
        _gl.BindFramebuffer(GL_FRAMEBUFFER, _msaaFramebuffer);
        _gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _msaaColor);
        _gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _msaaDepth);
        complete = _gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    complete = complete && MakeTextureTarget(_bloomHalf, width / 2, height / 2, false);
    complete = complete && MakeTextureTarget(_bloomA, width / 4, height / 4, false);
    complete = complete && MakeTextureTarget(_bloomB, width / 4, height / 4, false);
    complete = complete && MakeTextureTarget(_composite, width, height, false);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete)
        EngineLog::Error("Post effects: the targets of " + std::to_string(width) + "x" + std::to_string(height) +
                         " with " + std::to_string(samples) + " samples are incomplete; drawing without them");
    return complete;
}

void PostProcessor::DestroyTarget(Target& target)
{
    if (target.framebuffer != 0)
        _gl.DeleteFramebuffers(1, &target.framebuffer);
    if (target.texture != 0)
        _gl.DeleteTextures(1, &target.texture);
    target = {};
}

void PostProcessor::DestroyTargets()
{
    _gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    DestroyTarget(_scene);
    DestroyTarget(_bloomHalf);
    DestroyTarget(_bloomA);
    DestroyTarget(_bloomB);
    DestroyTarget(_composite);
    if (_sceneDepth != 0)
        _gl.DeleteRenderbuffers(1, &_sceneDepth);
    if (_msaaFramebuffer != 0)
        _gl.DeleteFramebuffers(1, &_msaaFramebuffer);
    if (_msaaColor != 0)
        _gl.DeleteRenderbuffers(1, &_msaaColor);
    if (_msaaDepth != 0)
        _gl.DeleteRenderbuffers(1, &_msaaDepth);
    _sceneDepth = _msaaFramebuffer = _msaaColor = _msaaDepth = 0;
    _width = _height = _samples = 0;
}

} // namespace engine
