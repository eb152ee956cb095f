#pragma once

#include "engine/math/Vector3.h"
#include "engine/render/RgbaImage.h"

#include <array>
#include <optional>

namespace engine
{

class Camera;
class FrameDrawer;

/// 360-degree pictures: the six faces of a cube round a camera are drawn offscreen and turned into
/// one equirectangular picture, `width` wide and half as high, its centre column looking along the
/// camera's heading, the horizon level across its middle row, and its left and right edges meeting
/// behind the camera. Main thread.
class PanoramaCapture
{
  public:
    /// The faces in the order of `kFaces`: +x, -x, +y, -y, +z, -z of the world.
    using Faces = std::array<RgbaImage, 6>;

    struct Face
    {
        Vector3 forward;
        Vector3 up;
    };
    static constexpr std::array<Face, 6> kFaces{{
        {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {{-1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
        {{0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
        {{0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}},
        {{0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}},
    }};

    /// The panorama round `camera`'s position as the drawer would draw its scene; null when
    /// nothing is drawn (headless) or `width` is below 8.
    [[nodiscard]] static std::optional<RgbaImage> Capture(FrameDrawer& drawer, const Camera& camera, int width);

    /// The equirectangular picture of six square faces (each drawn with a 90-degree view along its
    /// face's forward and up); `heading` is the direction of the centre column.
    [[nodiscard]] static RgbaImage Equirectangular(const Faces& faces, Vector3 heading, int width);
};

} // namespace engine
