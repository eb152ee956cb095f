#pragma once

#include "app/widgets/layout/ShellWidgets.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"

#include <string>

namespace app::ShellWidgets
{

/// A slider of the shell's look: a raised track named `name` under `parent` with an accent handle
/// of `handleSize` (its width along the track; its height added to the track's) sliding along it.
/// The slider component `S` is added to the track and bound to the handle; the caller places the
/// track and sets the slider's range.
template <typename S> S& SliderTrack(const std::string& name, engine::SceneObject& parent, engine::Vector2 handleSize)
{
    engine::Image& track = Panel(name, parent, SurfaceRaised());
    engine::RectTransform& area =
        Stretch(engine::DefaultControls::CreateRect("Handle Slide Area", &track.Owner())->Owner(), 0.0f);
    area.sizeDelta = {-handleSize.x, 0.0f};
    engine::Image& handle = Panel("Handle", area.Owner(), Accent());
    auto& handleRect = *handle.Owner().GetComponent<engine::RectTransform>();
    handleRect.anchorMin = {0.0f, 0.0f};
    handleRect.anchorMax = {0.0f, 1.0f};
    handleRect.sizeDelta = handleSize;
    auto* slider = track.Owner().AddComponent<S>();
    slider->handleRect = &handleRect;
    slider->targetGraphic = &handle;
    slider->wholeNumbers = true;
    return *slider;
}

} // namespace app::ShellWidgets
