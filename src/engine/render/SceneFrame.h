#pragma once

#include "engine/render/PostEffects.h"
#include "engine/render/RenderMath.h"
#include "engine/render/RenderTypes.h"

#include <vector>

namespace engine
{

/// How the camera prepares the frame before drawing.
enum class ClearMode
{
    SolidColor, ///< colour and depth cleared to `CameraView::clearColor`
    Sky,        ///< a sky gradient drawn behind everything
    DepthOnly,  ///< only depth is cleared: draws over what is there
    Nothing,
};

/// The sky drawn with `ClearMode::Sky`: a gradient from the ground colour below the horizon through
/// the horizon colour to the zenith colour.
struct SkyColors
{
    Color zenith{0.24f, 0.48f, 0.85f, 1.0f};
    Color horizon{0.72f, 0.84f, 0.95f, 1.0f};
    Color ground{0.38f, 0.42f, 0.36f, 1.0f};
};

struct CameraView
{
    Vector3 position;
    Vector3 forward{0.0f, 0.0f, 1.0f};
    Vector3 up{0.0f, 1.0f, 0.0f};
    float verticalFovDegrees = 60.0f;
    float nearClip = 0.3f; ///< metres
    float farClip = 1000.0f;
    ClearMode clearMode = ClearMode::SolidColor;
    Color clearColor{0.19f, 0.30f, 0.47f, 1.0f};
    SkyColors sky;
};

enum class FogMode
{
    Off,
    Linear,             ///< full fog at `endDistance`, none before `startDistance`
    Exponential,        ///< factor exp(-density * distance)
    ExponentialSquared, ///< factor exp(-(density * distance)^2)
};

struct FogSettings
{
    FogMode mode = FogMode::Off;
    Color color{0.5f, 0.5f, 0.5f, 1.0f};
    float density = 0.01f;       ///< per metre
    float startDistance = 0.0f;  ///< metres from the camera
    float endDistance = 300.0f;
};

/// One directional light (the sun) plus an ambient term.
struct LightSettings
{
    Vector3 direction{-0.3f, -1.0f, 0.4f}; ///< the way the light travels
    Color color{1.0f, 0.97f, 0.9f, 1.0f};
    float intensity = 1.0f;
    Color ambient{0.35f, 0.38f, 0.42f, 1.0f};
};

enum class BlendMode
{
    Opaque,
    AlphaBlend,
    Additive,
};

struct DrawMaterial
{
    Color color = Color::White();
    TextureId texture; ///< multiplied with `color`; none samples as white
    BlendMode blend = BlendMode::Opaque;
    bool lit = true;            ///< false: the colour is drawn as it is (ribbons, markers)
    bool cullBackFaces = true;  ///< false draws both sides (flat quads seen from below)
    bool fog = true;
    int renderQueue = 0;        ///< among transparent objects, lower queues draw first

    /// Unlit, alpha-blended and two-sided: what lines and trails draw with by default.
    [[nodiscard]] static DrawMaterial Ribbon()
    {
        DrawMaterial material;
        material.blend = BlendMode::AlphaBlend;
        material.lit = false;
        material.cullBackFaces = false;
        return material;
    }
};

struct MeshInstance
{
    MeshId mesh;
    Matrix4x4 model = Matrix4x4::Identity(); ///< object to world
    DrawMaterial material;
    /// The run of the mesh's indices drawn (a sub-mesh); a negative count draws them all.
    int firstIndex = 0;
    int indexCount = -1;
};

/// How a ribbon turns its width: towards the camera, or flat around a fixed normal (a shadow on the ground).
enum class RibbonAlignment
{
    FaceCamera,
    FixedNormal,
};

/// A polyline drawn as a ribbon of constant width and colour.
struct LineStrip
{
    std::vector<Vector3> points;
    float width = 0.05f; ///< metres
    Color color = Color::White();
    bool loop = false;
    RibbonAlignment alignment = RibbonAlignment::FaceCamera;
    Vector3 normal{0.0f, 1.0f, 0.0f}; ///< for `FixedNormal`
    DrawMaterial material = DrawMaterial::Ribbon();
};

struct TrailPoint
{
    Vector3 position;
    float width = 0.1f; ///< metres
    Color color = Color::White();
};

/// A trail: points with their own width and colour, head to tail as the caller orders them; the
/// texture's u runs along the length (0 at the first point, 1 at the last), v across.
struct TrailRibbon
{
    std::vector<TrailPoint> points;
    RibbonAlignment alignment = RibbonAlignment::FaceCamera;
    Vector3 normal{0.0f, 1.0f, 0.0f};
    DrawMaterial material = DrawMaterial::Ribbon();
};

/// Everything the 3D pass draws in one frame. Opaque meshes draw first, then lines, trails and
/// transparent meshes from far to near.
struct SceneFrame
{
    CameraView camera;
    LightSettings light;
    FogSettings fog;
    std::vector<MeshInstance> meshes;
    std::vector<LineStrip> lines;
    std::vector<TrailRibbon> trails;
    /// Passes over the drawn picture; see `Renderer::Render` for how several cameras share them.
    PostEffects effects;
};

} // namespace engine
