#include "device/screens/UIConnectionStatusDot.h"

#include "app/localization/LocalizationManager.h"
#include "engine/routine/Waits.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace device
{

namespace
{

constexpr engine::Color kDarkGrey{0.1f, 0.1f, 0.1f, 1.0f};
constexpr engine::Color kDarkRed{218.0f / 255.0f, 54.0f / 255.0f, 39.0f / 255.0f, 1.0f};
constexpr engine::Color kGreen{168.0f / 255.0f, 1.0f, 30.0f / 255.0f, 1.0f};
constexpr engine::Color kOrange{1.0f, 153.0f / 255.0f, 0.0f, 1.0f};

} // namespace

void UIConnectionStatusDot::Start()
{
    Spinner(false);
    if (engine::Text* label = connectionLabel.Get())
        label->text = app::LocalizationManager::GetLocalizedString(disConnectedLabel);
}

void UIConnectionStatusDot::OnDisable()
{
    Spinner(false);
    if (engine::Text* label = connectionLabel.Get())
        label->text.clear();
    StopAllRoutines();
    _disappear = {};
}

void UIConnectionStatusDot::Spinner(const bool on)
{
    if (engine::Text* label = connectionLabel.Get())
        if (auto* rect = label->Owner().GetComponent<engine::RectTransform>())
            rect->anchoredPosition = on ? engine::Vector2{25.0f, 0.0f} : engine::Vector2{0.0f, 0.0f};
    if (engine::Image* spinner = spinSprite.Get())
    {
        spinner->Owner().GetTransform().SetLocalRotation(engine::Quaternion::Identity());
        spinner->Owner().SetActive(on);
    }
}

void UIConnectionStatusDot::SetLabel(const char* key, const engine::Color& color)
{
    if (engine::Text* label = connectionLabel.Get())
    {
        label->text = app::LocalizationManager::GetLocalizedString(key);
        label->color = color;
    }
}

void UIConnectionStatusDot::StopDisappear()
{
    if (_disappear.IsRunning())
        StopRoutine(_disappear);
    _disappear = {};
}

engine::Routine UIConnectionStatusDot::Disappear()
{
    co_await engine::WaitForSeconds(_disappearWait);
    _disappear = {};
    OnDisable();
}

void UIConnectionStatusDot::UpdateNotConnectedState()
{
    StopDisappear();
    Spinner(false);
    if (engine::Image* spinner = spinSprite.Get())
        spinner->color = kDarkRed;
    SetLabel(disConnectedLabel, kDarkRed);
}

void UIConnectionStatusDot::UpdateDiscoveringState()
{
    StopDisappear();
    Spinner(true);
    if (engine::Image* spinner = spinSprite.Get())
        spinner->color = kGreen;
    SetLabel(searchingLabel, kDarkGrey);
}

void UIConnectionStatusDot::UpdateConnectingState()
{
    StopDisappear();
    Spinner(true);
    if (engine::Image* spinner = spinSprite.Get())
        spinner->color = kOrange;
    SetLabel(connectingLabel, kDarkGrey);
}

void UIConnectionStatusDot::UpdateConnectedState()
{
    Spinner(false);
    SetLabel(connectedLabel, kDarkGrey);
    StopDisappear();
    _disappear = StartRoutine(Disappear());
}

void UIConnectionStatusDot::UpdateReConnectingState()
{
    StopDisappear();
    Spinner(true);
    if (engine::Image* spinner = spinSprite.Get())
        spinner->color = kOrange;
    SetLabel(reConnectingLabel, kDarkGrey);
}

} // namespace device
