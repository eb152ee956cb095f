/*
 * Runs a toggle button for one shot, with its number, its distance and a checkmark bar that grows
 * or shrinks. Init supplies the row and the callback, and Start finds the toggle and listens to
 * it. A toggle change stores the animation state, animates the bar, recolours the number and then
 * reports the row through the callback. OnEnable plays the stored state again, so the look
 * survives the button being switched off.
 */
#include "history/shots/graph/ShotHistoryShotGraphButton.h"

#include "app/settings/UnitsConverter.h"
#include "engine/format/Format.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "history/shots/ShotHistoryRowView.h"

#include <utility>

namespace history
{

void ShotHistoryShotGraphButton::Init(ShotHistoryRowView* rowView, GraphShotSelectedAction graphShotSelectedAction)
{
    _rowVew = rowView;
    _graphShotSelectedAction = std::move(graphShotSelectedAction);
    // A null row leaves the texts as they were, yet the row pointer and the callback have already
    // been replaced.
    if (rowView == nullptr)
        return;
    if (engine::Text* number = _shotNumber.Get())
        number->text = rowView->ShotNumber;
    if (engine::Text* distance = _shotDistance.Get())
        distance->text =
            engine::Format("{0} {1}", rowView->TotalDistance(), app::UnitsConverter::CurrentDistanceUnitsShort());
}

void ShotHistoryShotGraphButton::SetSelectionColor(engine::Color color)
{
    if (engine::Image* checkmark = _checkmarkImage.Get())
        checkmark->color = color;
    if (engine::Image* animated = _animCheckmarkImage.Get())
        animated->color = color;
}

void ShotHistoryShotGraphButton::Start()
{
    _toggle = GetComponent<engine::Toggle>();
    // Taken before the listener is added, because OnToggled turns the number white and needs this
    // colour to restore it.
    if (engine::Text* number = _shotNumber.Get())
        _defaultTextColor = number->color;
    if (engine::Toggle* toggle = _toggle.Get())
        _toggleSubscription = toggle->onValueChanged.AddListener([this](bool) { OnToggled(); });
}

void ShotHistoryShotGraphButton::OnDestroy()
{
    if (engine::Toggle* toggle = _toggle.Get(); toggle != nullptr && _toggleSubscription != 0)
        toggle->onValueChanged.RemoveListener(_toggleSubscription);
    _toggleSubscription = 0;
}

void ShotHistoryShotGraphButton::OnEnable()
{
    // A button that was switched off while unselected comes back without replaying the shrink.
    DoPlayAnim(_animState == AnimStateUnselect ? AnimStateIsHidden : std::string_view(_animState));
}

void ShotHistoryShotGraphButton::OnToggled()
{
    const engine::Toggle* toggle = _toggle.Get();
    // A missing toggle counts as off.
    const bool isOn = toggle != nullptr && toggle->IsOn();
    _animState = isOn ? AnimStateSelect : AnimStateUnselect;
    DoPlayAnim(_animState);
    if (engine::Text* number = _shotNumber.Get())
        number->color = isOn ? engine::Color::White() : _defaultTextColor;
    // Called last, so the button already has its new look when the callback runs.
    if (_graphShotSelectedAction)
        _graphShotSelectedAction(isOn, _rowVew);
}

void ShotHistoryShotGraphButton::SetCheckmarkWidth(float width)
{
    if (engine::Image* animated = _animCheckmarkImage.Get())
        if (auto* rect = animated->GetComponent<engine::RectTransform>())
            rect->sizeDelta = {width, 0.0f};
}

void ShotHistoryShotGraphButton::DoPlayAnim(std::string_view state)
{
    engine::Image* animated = _animCheckmarkImage.Get();
    // A growth left running would keep writing the width against the new animation and, on
    // finishing, show the distance on a button that is no longer selected.
    if (animated != nullptr)
        engine::Tweens::Kill(animated->Owner());
    engine::Text* distance = _shotDistance.Get();
    const auto showDistance = [distance](bool show)
    {
        if (distance != nullptr)
            distance->Owner().SetActive(show);
    };
    const auto* rect = animated != nullptr ? animated->GetComponent<engine::RectTransform>() : nullptr;
    // Animations start from the present width, so a bar toggled back halfway shrinks from half
    // instead of jumping to full width first.
    const float from = rect != nullptr ? rect->sizeDelta.x : 0.0f;
    const auto grow = [this](float width) { SetCheckmarkWidth(width); };

    if (state == AnimStateSelect)
    {
        // With no bar there is no animation whose end could reveal the text, so it is shown at
        // once.
        if (animated == nullptr)
        {
            showDistance(true);
            return;
        }
        // The distance text belongs to the finished bar: it appears when the growth ends.
        engine::Ref<engine::Text> distanceRef = distance;
        engine::Tweens::Value(from, kCheckmarkWidth, kAnimSeconds, grow, &animated->Owner())
            .OnComplete(
                [distanceRef]
                {
                    // The text is held by reference and looked up again here, as it may be
                    // destroyed while the bar grows.
                    if (engine::Text* text = distanceRef.Get())
                        text->Owner().SetActive(true);
                });
    }
    else if (state == AnimStateUnselect)
    {
        // The text goes before the bar starts to shrink, the reverse of the order used when
        // selecting.
        showDistance(false);
        if (animated != nullptr)
            engine::Tweens::Value(from, 0.0f, kAnimSeconds, grow, &animated->Owner());
    }
    else if (state == AnimStateIsHidden)
    {
        showDistance(false);
        SetCheckmarkWidth(0.0f);
    }
}

void ShotHistoryShotGraphButton::RemapReferences(const engine::CloneMap& map)
{
    _checkmarkImage = map.Remap(_checkmarkImage);
    _animCheckmarkImage = map.Remap(_animCheckmarkImage);
    _shotNumber = map.Remap(_shotNumber);
    _shotDistance = map.Remap(_shotDistance);
    // Start looks the toggle up again on the copy. The subscription, row and callback belong to
    // the source button and must not be shared, and the copy begins with its bar hidden.
    _toggle = nullptr;
    _toggleSubscription = 0;
    _rowVew = nullptr;
    _graphShotSelectedAction = nullptr;
    _animState = std::string(AnimStateIsHidden);
}

} // namespace history
