/*
 * Turns a request for distance arcs into a texture on the neighbouring raw image, with the slow
 * drawing done off the main thread. DrawTexture lays out the request and allocates the buffer
 * before the worker starts, Update polls the job's flag, and ShowGenerated turns the finished
 * pixels into a texture. The job is the only state both threads share. Awake must have found the
 * raw image for the texture to appear.
 */
#include "app/widgets/drawing/CoordinateAxisTexture.h"

#include "app/log/AppLog.h"
#include "app/threading/ThreadingUtilities.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

#include <exception>
#include <stdexcept>

namespace app
{

// Only the base is copied, so a clone starts with its own empty job, no texture and no drawing in
// progress. It never waits on the source's worker.
CoordinateAxisTexture::CoordinateAxisTexture(const CoordinateAxisTexture& other) : engine::Cloneable<CoordinateAxisTexture>(other) {}

void CoordinateAxisTexture::Awake() { _rawImage = Owner().GetComponent<engine::RawImage>(); }

void CoordinateAxisTexture::DrawTexture(int texSizeX, int texSizeY, int minDistance, int maxDistance,
                                        const std::vector<int>& axisDistances, AxisDirection direction,
                                        const engine::Color& axisColor, int thickness)
{
    if (_generatingStarted)
        return;
    // A fresh job for each accepted request: the worker's lambda holds its own pointer to it.
    auto job = std::make_shared<Job>();
    job->request = {texSizeX, texSizeY, minDistance, maxDistance, axisDistances, direction, axisColor, thickness};
    if (!AxisArcRasterizer::PrepareLayout(job->request, job->layout))
    {
        AppLog::LogError("Axis texture not drawn: its size or distance range is empty");
        return;
    }
    job->pixels = AxisArcRasterizer::MakeBuffer(job->layout);
    // Replaced only once the layout has succeeded, so after a refused request Layout() still
    // describes the previous job.
    _job = job;
    _generatingStarted = true;
    ThreadingUtilities::Run(
        [job]
        {
            AxisArcRasterizer::GenerateArcs(job->request, job->layout, job->pixels);
            job->isTextureGenerated.store(true, std::memory_order_release);
        },
        {},
        [](std::exception_ptr error)
        {
            // The component stays in the generating state and keeps its old texture.
            try
            {
                std::rethrow_exception(error);
            }
            catch (const std::exception& exception)
            {
                AppLog::LogException(exception);
            }
            catch (...)
            {
                AppLog::LogError("Axis texture drawing failed");
            }
        });
}

void CoordinateAxisTexture::Update()
{
    if (_generatingStarted && _job->isTextureGenerated.load(std::memory_order_acquire))
        ShowGenerated();
}

void CoordinateAxisTexture::ShowGenerated()
{
    // The old texture leaves the image before the new one is built and assigned.
    CleanUp();
    _texture = engine::Texture2D::FromImage(_job->pixels.ToImage());
    if (auto* image = _rawImage.Get())
        image->texture = _texture;
    // From here DrawTexture accepts requests again.
    _generatingStarted = false;
    _job->isTextureGenerated.store(false, std::memory_order_relaxed);
}

void CoordinateAxisTexture::CleanUp()
{
    if (auto* image = _rawImage.Get())
        image->texture.reset();
    _texture.reset();
}

} // namespace app
