/*
 * Takes a panorama at the end of a frame when the key or a pending request asks for one.
 * `LateUpdate` picks the camera, captures the picture, names the file, encodes it and records the
 * path, and each failing step logs a message and ends the attempt.
 */
#include "simulation/range/devtools/Create360ScreenShot.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineLog.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/draw/PanoramaCapture.h"
#include "engine/format/Culture.h"
#include "engine/format/DateFormatter.h"
#include "engine/format/DateTime.h"
#include "engine/format/Format.h"
#include "engine/input/InputQueue.h"
#include "engine/io/Paths.h"
#include "engine/render/PngFile.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene3d/Camera.h"

namespace simulation
{

std::string Create360ScreenShot::ScreenShotName(int width, int height)
{
    // The time resolves to whole seconds, so two captures of the same size within one second get
    // the same path.
    const std::string time =
        engine::date_format::Format(engine::DateTime::Now(), "yyyy-MM-dd_HH-mm-ss", engine::Culture::Invariant());
    return engine::Format("{0}/screen_{1}x{2}_{3}.png", engine::Paths::DataFolder().string(), width, height, time);
}

void Create360ScreenShot::RemapReferences(const engine::CloneMap& map) { renderCam = map.Remap(renderCam.Get()); }

void Create360ScreenShot::LateUpdate()
{
    const bool keyPressed = engine::Engine::Instance().Input().KeyDown('k');
    if (!keyPressed && !takeHiResShot)
        return;
    // Cleared before the checks that can fail, so a request that cannot be met is dropped instead
    // of being retried, with a warning, every frame.
    takeHiResShot = false;
    engine::Camera* camera = renderCam.Get() != nullptr ? renderCam.Get() : engine::Camera::Main();
    engine::FrameDrawer* drawer = engine::FrameDrawer::Current();
    if (camera == nullptr || drawer == nullptr)
    {
        engine::EngineLog::Warning("360 screenshot not taken: no camera or nothing is drawn");
        return;
    }
    const auto panorama = engine::PanoramaCapture::Capture(*drawer, *camera, width);
    if (!panorama)
    {
        engine::EngineLog::Warning("360 screenshot not taken: nothing is drawn on this surface");
        return;
    }
    const std::filesystem::path path = ScreenShotName(width, width);
    std::string error;
    const bool written = encodeAsJPEG ? engine::PngFile::WriteJpeg(*panorama, path, 90, &error)
                                      : engine::PngFile::Write(*panorama, path, &error);
    if (!written)
    {
        engine::EngineLog::Error("360 screenshot not written: " + error);
        return;
    }
    // Set only after a successful write, so a failed capture leaves `LastShot()` at the previous
    // file.
    _lastShot = path;
    engine::EngineLog::Info(engine::Format("Took screenshot to: {0}", path.string()));
}

} // namespace simulation
