/*
 * Extends the base class's colour tint to a list of further graphics and turns clicks and submits
 * into onClick. Both kinds of input meet in Press, which tests the disabled flag that SetDisabled
 * keeps beside the base class's interactable flag.
 */
#include "app/widgets/input/MultipleImageButton.h"

#include "app/log/AppLog.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace app
{

void MultipleImageButton::RemapReferences(const engine::CloneMap& map)
{
    engine::Selectable::RemapReferences(map);
    for (auto& graphic : AdditionalGraphics)
        graphic = map.Remap(graphic);
}

void MultipleImageButton::SetDisabled(bool disabled)
{
    SetInteractable(!disabled);
    _isDisabled = disabled;
}

void MultipleImageButton::OnPointerClick(engine::PointerEventData&) { Press(); }

void MultipleImageButton::OnSubmit() { Press(); }

void MultipleImageButton::Press()
{
    if (_isDisabled)
        return;
    onClick.Invoke();
}

void MultipleImageButton::DoStateTransition(SelectionState state, bool instant)
{
    engine::Selectable::DoStateTransition(state, instant);
    // The base class has already handled the change; an inactive object gets no extra fades and no
    // error message.
    if (!Owner().ActiveInHierarchy())
        return;
    if (transition != Transition::ColorTint)
    {
        AppLog::LogError("MultipleImageButton '" + Owner().Name() +
                         "': only the colour-tint transition is supported; set its transition to ColorTint");
        return;
    }
    // Without a target graphic the additional graphics are not tinted either.
    if (targetGraphic.Get() == nullptr)
        return;
    const engine::Color color = StateColor(state);
    // An instant change is a fade of zero seconds.
    const float duration = instant ? 0.0f : colors.fadeDuration;
    for (const auto& graphic : AdditionalGraphics)
        if (engine::Graphic* target = graphic.Get())
            target->CrossFadeColor(color, duration, true, true);
}

} // namespace app
