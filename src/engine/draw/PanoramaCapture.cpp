#include "engine/draw/PanoramaCapture.h"

#include "engine/draw/FrameDrawer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/scene3d/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine
{

namespace
{

constexpr int kMinimumWidth = 8;

/// Bilinear read of a face at pixel coordinates (centres at whole numbers), clamped to its edges.
std::array<float, 3> Sample(const RgbaImage& face, float x, float y)
{
    const float maxX = static_cast<float>(face.width - 1);
    const float maxY = static_cast<float>(face.height - 1);
    x = std::clamp(x, 0.0f, maxX);
    y = std::clamp(y, 0.0f, maxY);
    const int x0 = static_cast<int>(x);
    const int y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, face.width - 1);
    const int y1 = std::min(y0 + 1, face.height - 1);
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    std::array<float, 3> result{};
    for (std::size_t c = 0; c < 3; ++c)
    {
        const float top = face.At(x0, y0)[c] * (1.0f - fx) + face.At(x1, y0)[c] * fx;
        const float bottom = face.At(x0, y1)[c] * (1.0f - fx) + face.At(x1, y1)[c] * fx;
        result[c] = top * (1.0f - fy) + bottom * fy;
    }
    return result;
}

} // namespace

RgbaImage PanoramaCapture::Equirectangular(const Faces& faces, Vector3 heading, int width)
{
    RgbaImage panorama;
    panorama.width = width;
    panorama.height = width / 2;
    panorama.pixels.assign(static_cast<std::size_t>(panorama.width) * panorama.height * 4, 255);
    Vector3 forward{heading.x, 0.0f, heading.z};
    forward = forward.SqrMagnitude() > 1e-8f ? forward.Normalized() : Vector3::Forward();
    const Vector3 up = Vector3::Up();
    const Vector3 right = Vector3::Cross(up, forward);
    const float pi = std::numbers::pi_v<float>;
    for (int y = 0; y < panorama.height; ++y)
    {
        const float latitude = pi / 2.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(panorama.height) * pi;
        for (int x = 0; x < panorama.width; ++x)
        {
            // Longitude 0 at the centre column, growing to the right; +-pi meet behind the camera.
            const float longitude = ((static_cast<float>(x) + 0.5f) / static_cast<float>(panorama.width) - 0.5f) * 2.0f * pi;
            const Vector3 direction = right * (std::cos(latitude) * std::sin(longitude)) + up * std::sin(latitude) +
                                      forward * (std::cos(latitude) * std::cos(longitude));
            std::size_t best = 0;
            float bestDot = -2.0f;
            for (std::size_t i = 0; i < kFaces.size(); ++i)
                if (const float dot = Vector3::Dot(direction, kFaces[i].forward); dot > bestDot)
                {
                    bestDot = dot;
                    best = i;
                }
            const Face& face = kFaces[best];
            const RgbaImage& picture = faces[best];
            const Vector3 faceRight = Vector3::Cross(face.up, face.forward);
            const float a = Vector3::Dot(direction, faceRight) / bestDot;
            const float b = Vector3::Dot(direction, face.up) / bestDot;
            const auto colour = Sample(picture, (a * 0.5f + 0.5f) * static_cast<float>(picture.width) - 0.5f,
                                       (0.5f - b * 0.5f) * static_cast<float>(picture.height) - 0.5f);
            std::uint8_t* pixel = &panorama.pixels[(static_cast<std::size_t>(y) * panorama.width + x) * 4];
            for (std::size_t c = 0; c < 3; ++c)
                pixel[c] = static_cast<std::uint8_t>(std::clamp(colour[c] + 0.5f, 0.0f, 255.0f));
        }
    }
    return panorama;
}

std::optional<RgbaImage> PanoramaCapture::Capture(FrameDrawer& drawer, const Camera& camera, int width)
{
    Renderer& renderer = drawer.GetRenderer();
    if (!renderer.IsDrawing() || width < kMinimumWidth)
        return std::nullopt;
    std::vector<SceneFrame> scenes = drawer.BuildScenes();
    if (scenes.empty())
        return std::nullopt;
    // The scenes come in the order of the active cameras; a camera not drawn now sees what the first one does.
    const std::vector<Camera*> cameras = Camera::AllCameras();
    const auto found = std::find(cameras.begin(), cameras.end(), &camera);
    SceneFrame scene = std::move(found != cameras.end() && scenes.size() == cameras.size()
                                     ? scenes[static_cast<std::size_t>(found - cameras.begin())]
                                     : scenes.front());
    scene.effects = {};
    const CameraView view = camera.View();
    const int faceSize = std::max(width / 4, kMinimumWidth);
    Faces faces;
    for (std::size_t i = 0; i < kFaces.size(); ++i)
    {
        scene.camera = view;
        scene.camera.forward = kFaces[i].forward;
        scene.camera.up = kFaces[i].up;
        scene.camera.verticalFovDegrees = 90.0f;
        auto picture = renderer.RenderToImage(scene, faceSize, faceSize);
        if (!picture)
            return std::nullopt;
        faces[i] = std::move(*picture);
    }
    return Equirectangular(faces, camera.GetTransform().Forward(), width);
}

} // namespace engine
