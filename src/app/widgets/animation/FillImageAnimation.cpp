/*
 * Runs a colour fill on an image by writing a float of its material from a curve, frame by frame.
 * `PlayFillAnimation` cancels what runs and starts the subclass's `Animate`, which sets both
 * colours through `BeginFill` and then advances its own clock. `_lastFillColor` changes only after
 * the loop has ended, so a cancelled fill leaves the earlier background in place.
 */
#include "app/widgets/animation/FillImageAnimation.h"

#include "engine/assets/Material.h"
#include "engine/core/Time.h"
#include "engine/routine/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace app
{
namespace
{

float LastKeyTime(const engine::FloatCurve& curve)
{
    return curve.Keys().empty() ? 0.0f : curve.Keys().back().time;
}

} // namespace

void FillImageAnimation::Awake() { SetUp(true); }

void FillImageAnimation::SetUp(bool privateMaterial)
{
    _isSetUp = true;
    _image = Owner().GetComponent<engine::Image>();
    auto* image = _image.Get();
    if (image == nullptr)
        return;
    if (!image->material)
        image->material = std::make_shared<engine::Material>();
    // The copy keeps the fill values written later from reaching other images that hold the same
    // material.
    if (privateMaterial)
        image->material = std::make_shared<engine::Material>(*image->material);
    _imageMaterial = image->material;
    _lastFillColor = image->color;
}

void FillImageAnimation::PlayFillAnimation(const engine::Color& fillColor, const engine::FloatCurve& curve)
{
    StopAllRoutines();
    if (!_isSetUp)
        SetUp(false); // not woken yet: the image's own material serves
    // Without an image `SetUp` leaves the material null, and `BeginFill` uses it without a check.
    if (!_imageMaterial)
        return;
    StartRoutine(Animate(fillColor, curve));
}

void FillImageAnimation::BeginFill(const engine::Color& fillColor)
{
    _imageMaterial->SetColor("_FillColor", fillColor);
    if (auto* image = _image.Get())
        image->color = _lastFillColor; // the previous fill becomes the background
}

engine::Routine CircularFillImage::Animate(engine::Color fillColor, engine::FloatCurve curve)
{
    BeginFill(fillColor);
    float t = 0.0f;
    const float end = LastKeyTime(curve);
    engine::WaitForEndOfFrame wait;
    // An empty curve ends at time 0, so the loop is skipped and the colour is remembered at once.
    while (end > t)
    {
        _imageMaterial->SetFloat("_FillRadius", curve.Evaluate(t));
        t += engine::Time::DeltaTime();
        co_await wait;
    }
    _lastFillColor = fillColor;
}

engine::Routine TwoSidesFillImage::Animate(engine::Color fillColor, engine::FloatCurve curve)
{
    BeginFill(fillColor);
    float t = 0.0f;
    const float end = LastKeyTime(curve);
    engine::WaitForEndOfFrame wait;
    for (bool last = false; !last;)
    {
        // Overshoot is pulled back for one last pass: with an end of 1, a time of 1.03 is drawn as
        // 1, so the fill rests exactly on the curve's end value.
        if (t > end)
        {
            t = end;
            last = true;
        }
        _imageMaterial->SetFloat("_FillFactor", curve.Evaluate(t));
        t += engine::Time::DeltaTime();
        co_await wait;
    }
    _lastFillColor = fillColor;
}

void TwoSidesFillImage::Play()
{
    PlayFillAnimation(engine::Color(0.0f, 0.0f, 1.0f, 1.0f), engine::FloatCurve::Linear(0.0f, 0.5f, 1.0f, 0.0f));
}

} // namespace app
