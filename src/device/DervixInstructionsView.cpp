#include "device/DervixInstructionsView.h"

#include "app/widgets/layout/ShellWidgets.h"
#include "app/widgets/layout/SliderTrack.h"
#include "app/widgets/toggles/SliderToggle.h"
#include "device/DervixBLEManager.h"
#include "device/DervixScreensLayout.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace device
{

namespace
{

namespace ui = app::ShellWidgets;

/// The on/off slider: a track with a handle that sits left for off and right for on.
app::SliderToggle& OnOffSlider(engine::SceneObject& parent)
{
    auto& slider = ui::SliderTrack<app::SliderToggle>("Switch", parent, {32.0f, 0.0f});
    ui::Place(slider.Owner(), {0.0f, 1.0f}, {28.0f, -200.0f}, {72.0f, 32.0f});
    slider.minValue = 0.0f;
    slider.maxValue = 1.0f;
    return slider;
}

} // namespace

DervixInstructionsView& DervixInstructionsView::Build(engine::SceneObject& canvas)
{
    engine::SceneObject& card = DervixScreensLayout::Sheet(canvas, kScreenName, 380.0f);
    engine::SceneObject& object = *card.Parent();
    auto* view = object.AddComponent<DervixInstructionsView>();
    view->NameOfScreen = kScreenName;
    view->AddBackButton(&DervixScreensLayout::TitleAndClose(card, "Dervix_InstructionsTitle", "Dervix_Close").Owner());
    DervixScreensLayout::Body(card, "Dervix_Instructions", -80.0f, 100.0f);

    view->_slider = &OnOffSlider(card);
    engine::Text& caption = ui::LocalizedLabel("SwitchLabel", card, "Dervix_Switch", 18, ui::TextPrimary());
    caption.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(caption.Owner(), {0.0f, 1.0f}, {116.0f, -196.0f}, {480.0f, 40.0f});

    // The connection indicator: a green mark and its text, shown while the sensor is ready.
    engine::Image& indicator = ui::Panel("ConnectionIndicator", card, ui::SurfaceRaised());
    ui::Place(indicator.Owner(), {0.0f, 1.0f}, {28.0f, -256.0f}, {584.0f, 40.0f});
    indicator.raycastTarget = false;
    engine::Image& mark = ui::Panel("Mark", indicator.Owner(), engine::Color(168.0f / 255.0f, 1.0f, 30.0f / 255.0f, 1.0f));
    ui::Place(mark.Owner(), {0.0f, 0.5f}, {14.0f, 0.0f}, {14.0f, 14.0f});
    mark.raycastTarget = false;
    engine::Text& ready = ui::LocalizedLabel("Text", indicator.Owner(), "Dervix_Ready", 17, ui::TextPrimary());
    ready.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(ready.Owner(), {0.0f, 0.5f}, {40.0f, 0.0f}, {520.0f, 36.0f});
    view->_connectionIndicator = &indicator.Owner();
    view->_connectionText = &ready;

    engine::Text& replay = ui::LocalizedLabel("ReplayNotice", card, "Dervix_Replay", 16, ui::Warning());
    replay.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(replay.Owner(), {0.0f, 1.0f}, {28.0f, -310.0f}, {584.0f, 44.0f});
    view->_replayNotice = &replay.Owner();

    view->SetReadyStatus(false);
    view->SetReplayStatus(false);
    object.SetActive(false);
    return *view;
}

void DervixInstructionsView::RemapReferences(const engine::CloneMap& map)
{
    UIScreen::RemapReferences(map);
    _slider = map.Remap(_slider);
    _connectionIndicator = map.Remap(_connectionIndicator);
    _connectionText = map.Remap(_connectionText);
    _replayNotice = map.Remap(_replayNotice);
    _sliderWired = false;
}

void DervixInstructionsView::RegisterMorvaneEnablingCallback(std::function<void(bool)> callback)
{
    _enablingCallback = std::move(callback);
}

void DervixInstructionsView::SetReadyStatus(const bool ready)
{
    if (engine::SceneObject* indicator = _connectionIndicator.Get())
        indicator->SetActive(ready);
}

void DervixInstructionsView::SetReplayStatus(const bool replaying)
{
    if (engine::SceneObject* notice = _replayNotice.Get())
        notice->SetActive(replaying);
}

bool DervixInstructionsView::IsReadyShown() const
{
    const engine::SceneObject* indicator = _connectionIndicator.Get();
    return indicator != nullptr && indicator->ActiveSelf();
}

void DervixInstructionsView::OnEnable()
{
    // The switch shows whether the link runs each time the screen opens, without raising the callback.
    if (engine::Slider* slider = _slider.Get())
        slider->SetValueWithoutNotify(DervixBLEManager::IsRunning ? 1.0f : 0.0f);
    WireSlider();
}

void DervixInstructionsView::WireSlider()
{
    engine::Slider* slider = _slider.Get();
    if (slider == nullptr || _sliderWired)
        return;
    _sliderWired = true;
    slider->onValueChanged.AddListener(
        [self = engine::Ref<DervixInstructionsView>(this)](float value)
        {
            if (DervixInstructionsView* live = self.Get())
                live->OnSliderValue(value);
        });
}

void DervixInstructionsView::OnSliderValue(const float value) const
{
    if (_enablingCallback)
        _enablingCallback(value >= 1.0f);
}

} // namespace device
