#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <filesystem>
#include <string>

namespace engine
{
class Camera;
}

namespace simulation
{

/// Developer tool of the range: on the key "k" or `TakeHiResShot()`, a 360-degree panorama of
/// `renderCam` (the main camera when unset), `width` pixels wide and half as high, is written to
/// the data folder under `ScreenShotName(width, width)`, as PNG or, with `encodeAsJPEG`, as JPEG.
class Create360ScreenShot : public engine::Cloneable<Create360ScreenShot>
{
  public:
    int width = 1024;
    bool encodeAsJPEG = false;
    engine::Ref<engine::Camera> renderCam;
    /// A capture asked for and not yet taken.
    bool takeHiResShot = false;

    /// "{0}/screen_{1}x{2}_{3}.png": the data folder, the two sizes and the local time as
    /// "yyyy-MM-dd_HH-mm-ss".
    [[nodiscard]] static std::string ScreenShotName(int width, int height);
    void TakeHiResShot() { takeHiResShot = true; }
    /// The file written last; empty before the first capture.
    [[nodiscard]] const std::filesystem::path& LastShot() const { return _lastShot; }

  protected:
    void RemapReferences(const engine::CloneMap& map) override;
    void LateUpdate() override;

  private:
    std::filesystem::path _lastShot;
};

} // namespace simulation
