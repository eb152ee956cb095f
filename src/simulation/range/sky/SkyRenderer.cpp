/*
 * Paints the sky into a 256 by 128 texture and shows it on an unlit sphere kept centred on a
 * camera. Awake builds the dome before the other steps use it. After that LateUpdate rebuilds the
 * sphere when the quality setting changes, repaints when the look key differs, moves the dome to
 * the camera and then publishes the sun to the global RenderSettings. The helpers at the top
 * supply the cloud noise and the colour mixing. While there is no dome, painting and following
 * return early.
 */
#include "simulation/range/sky/SkyRenderer.h"

#include "engine/assets/Texture2D.h"
#include "engine/math/Mathf.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/RenderSettings.h"
#include "simulation/range/graphics/QualitySettings.h"
#include "simulation/range/sky/LightShafts.h"
#include "simulation/range/sky/SkyCameraRendering.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <numbers>

namespace simulation
{

namespace
{

constexpr int kTextureWidth = 256;
constexpr int kTextureHeight = 128;
/// Share of the far plane at which the dome is drawn.
constexpr float kDomeDistanceShare = 0.85f;

// Unsigned arithmetic makes the products wrap instead of overflowing; the result lies in 0 to 1
// and depends on the cell alone, which keeps the clouds the same from one repaint to the next.
float Hash(int x, int y)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>(h ^ (h >> 16)) / 4294967295.0f;
}

/// Smooth value noise, repeating every `period` cells across.
float ValueNoise(float x, float y, int period)
{
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    // The second modulo brings negative cells into range, and cell 24 of a period of 24 becomes 0,
    // so the right edge uses the same corner values as the left.
    const auto wrap = [period](int v) { return ((v % period) + period) % period; };
    // The cubic has zero slope at 0 and 1, which hides the cell borders; fx 0.25 becomes about
    // 0.16, while 0.5 stays 0.5.
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sy = fy * fy * (3.0f - 2.0f * fy);
    const float a = Hash(wrap(x0), y0);
    const float b = Hash(wrap(x0 + 1), y0);
    const float c = Hash(wrap(x0), y0 + 1);
    const float d = Hash(wrap(x0 + 1), y0 + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

engine::Color Mix(const engine::Color& a, const engine::Color& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

} // namespace

void SkyRenderer::CreateEffects()
{
    if (_effects.Get() == nullptr)
        _effects = engine::SceneObject::Create("Effects", &Owner());
}

void SkyRenderer::DestroyEffects()
{
    if (engine::SceneObject* effects = _effects.Get())
        engine::Destroy(effects);
    _effects = nullptr;
}

void SkyRenderer::Awake() { BuildDome(); }

void SkyRenderer::OnEnable()
{
    if (engine::SceneObject* dome = _dome.Get())
        dome->SetActive(true);
    // Runs after the activation above, as it hides the dome again when no camera carries an
    // enabled SkyCameraRendering.
    FollowCamera();
}

void SkyRenderer::OnDisable()
{
    if (engine::SceneObject* dome = _dome.Get())
        dome->SetActive(false);
}

void SkyRenderer::LateUpdate()
{
    if (_domeSegments != QualitySettings::Current().skySegments)
        BuildDome();
    RefreshTexture();
    FollowCamera();
    engine::RenderSettings::sunDirection = sunDirection;
    engine::RenderSettings::sunColor = sunColor;
    engine::RenderSettings::sunIntensity = std::clamp(exposure, 0.0f, 2.0f);
}

void SkyRenderer::BuildDome()
{
    _domeSegments = QualitySettings::Current().skySegments;
    // A radius of 1 lets FollowCamera set the size through the scale. The last argument is half
    // the segments but at least 8: 32 gives 16, and 12 gives 8.
    auto mesh = std::make_shared<engine::Mesh>(
        engine::PrimitiveMeshes::Sphere(1.0f, _domeSegments, std::max(8, _domeSegments / 2)), "SkyDome");
    engine::SceneObject* dome = _dome.Get();
    if (dome == nullptr)
    {
        dome = engine::SceneObject::Create("SkyDome", &Owner());
        _dome = dome;
        dome->AddComponent<engine::MeshFilter>();
        auto* renderer = dome->AddComponent<engine::MeshRenderer>();
        engine::Material& material = renderer->GetMaterial();
        material.name = "SkyDome";
        // The painted colours are final, so neither light nor fog may change them again.
        material.lit = false;
        material.fog = false;
        material.cullBackFaces = false; // seen from inside
    }
    dome->GetComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
    RefreshTexture();
}

void SkyRenderer::FollowCamera()
{
    engine::SceneObject* dome = _dome.Get();
    if (dome == nullptr)
        return;
    // The first match in AllCameras wins, so a second marked camera has no effect.
    engine::Camera* follow = nullptr;
    for (engine::Camera* camera : engine::Camera::AllCameras())
        if (const auto* rendering = camera->GetComponent<SkyCameraRendering>();
            rendering != nullptr && rendering->IsActiveAndEnabled())
        {
            follow = camera;
            break;
        }
    if (follow == nullptr)
    {
        dome->SetActive(false);
        return;
    }
    if (IsActiveAndEnabled())
        dome->SetActive(true);
    // The unit sphere's scale is its radius: a far plane of 1000 gives 850, which stays inside the
    // clip distance.
    const float radius = follow->farClipPlane * kDomeDistanceShare;
    dome->GetTransform().SetPosition(follow->GetTransform().Position());
    // The texture is painted in world axes, so the dome must not turn with its parent or the sun
    // would leave its direction.
    dome->GetTransform().SetRotation(engine::Quaternion::Identity());
    dome->GetTransform().SetLocalScale({radius, radius, radius});
}

std::uint64_t SkyRenderer::LookKey() const
{
    const SkyMaterial* sky = customSkyMaterial.get();
    const auto bits = [](float v) { return static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v)); };
    std::uint64_t key =
        bits(exposure) * 31u + bits(sunDirection.x) * 17u + bits(sunDirection.y) * 13u + bits(sunDirection.z) * 7u;
    key = key * 3u + (sunShafts != nullptr && sunShafts->IsActiveAndEnabled() ? 1u : 0u);
    if (sky != nullptr)
        key = key * 131u + bits(sky->cloudCover) + bits(sky->colors.zenith.b) * 5u + bits(sky->colors.horizon.g) * 11u +
              std::hash<std::string>{}(sky->name);
    return key | 1u; // never 0, the value before the first picture
}

void SkyRenderer::RefreshTexture()
{
    engine::SceneObject* dome = _dome.Get();
    if (dome == nullptr)
        return;
    const std::uint64_t key = LookKey();
    if (_texture != nullptr && key == _textureKey)
        return;
    _textureKey = key;

    const SkyMaterial fallback{};
    const SkyMaterial& sky = customSkyMaterial != nullptr ? *customSkyMaterial : fallback;
    const engine::Vector3 toSun = (sunDirection * -1.0f).Normalized();
    const bool shafts = sunShafts != nullptr && sunShafts->IsActiveAndEnabled();
    const float haloWidth = shafts ? 0.10f : 0.05f;

    auto texture = std::make_shared<engine::Texture2D>(kTextureWidth, kTextureHeight);
    texture->name = "SkyDome";
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    constexpr float pi = std::numbers::pi_v<float>;
    for (int y = 0; y < kTextureHeight; ++y)
    {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(kTextureHeight);
        // Row 0 is the bottom of the sky: v is near 0 there, polar near pi and elevation near
        // minus a quarter turn.
        const float polar = (1.0f - v) * pi; // 0 at the zenith, as the sphere's rows run
        const float elevation = 0.5f * pi - polar;
        for (int x = 0; x < kTextureWidth; ++x)
        {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(kTextureWidth);
            const float azimuth = u * 2.0f * pi;
            const engine::Vector3 direction{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                            std::sin(polar) * std::sin(azimuth)};
            engine::Color colour;
            // The ground colour is complete at 1/6 radian, about 9.5 degrees below the horizon.
            // Negative elevations must stay out of the other branch, where pow would return NaN
            // for them.
            if (elevation < 0.0f)
                colour = Mix(sky.colors.horizon, sky.colors.ground, std::min(1.0f, -elevation * 6.0f));
            else
            {
                // An exponent under 1 leaves the horizon colour quickly: halfway up, 0.5 to the
                // power 0.55 is about 0.68.
                const float t = std::pow(elevation / (0.5f * pi), 0.55f);
                colour = Mix(sky.colors.horizon, sky.colors.zenith, t);
                if (sky.cloudCover > 0.0f)
                {
                    // Clouds thin out towards the horizon, where they would be seen edge-on.
                    const float n = ValueNoise(u * 24.0f, v * 12.0f, 24) * 0.6f +
                                    ValueNoise(u * 64.0f, v * 32.0f, 64) * 0.3f +
                                    ValueNoise(u * 128.0f, v * 64.0f, 128) * 0.1f;
                    // The weights sum to 1, so n stays in 0 to 1. With a cover of 0.4 the
                    // threshold is 0.6; n of 0.7 then gives 0.4, and well above the horizon the
                    // pixel moves 0.34 of the way to the cloud colour.
                    const float threshold = 1.0f - sky.cloudCover;
                    const float amount =
                        std::clamp((n - threshold) / 0.25f, 0.0f, 1.0f) * std::clamp(elevation * 8.0f, 0.0f, 1.0f);
                    colour = Mix(colour, engine::Color(0.93f, 0.94f, 0.96f, 1.0f), amount * 0.85f);
                }
            }
            // Rounding can push the dot product just past 1, where acos returns NaN.
            const float cosine = std::clamp(engine::Vector3::Dot(direction, toSun), -1.0f, 1.0f);
            const float angle = std::acos(cosine);
            const float disc = angle < 0.03f ? 1.0f : 0.0f;
            // At 0.1 radian from the sun the halo adds about 0.08 with width 0.05 and about 0.22
            // with width 0.10, scaled by the sun's colour.
            const float halo = std::exp(-angle / haloWidth) * 0.6f;
            colour.r += (sunColor.r * (disc + halo));
            colour.g += (sunColor.g * (disc + halo));
            colour.b += (sunColor.b * (disc + halo) * 0.8f);
            colour.r = std::clamp(colour.r * exposure, 0.0f, 1.0f);
            colour.g = std::clamp(colour.g * exposure, 0.0f, 1.0f);
            colour.b = std::clamp(colour.b * exposure, 0.0f, 1.0f);
            colour.a = 1.0f;
            texture->SetPixel(x, y, colour);
        }
    }
    texture->Apply();
    _texture = texture;
    dome->GetComponent<engine::MeshRenderer>()->GetMaterial().mainTexture = _texture;
}

} // namespace simulation
