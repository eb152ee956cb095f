#include "device/screens/UnitDisconnectedPopup.h"

#include "app/localization/LocalizationManager.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace device
{

namespace
{

constexpr engine::Color kGreen{168.0f / 255.0f, 1.0f, 30.0f / 255.0f, 1.0f};
constexpr engine::Color kOrange{1.0f, 153.0f / 255.0f, 0.0f, 1.0f};
constexpr engine::Color kDarkRed{218.0f / 255.0f, 54.0f / 255.0f, 39.0f / 255.0f, 1.0f};

} // namespace

void UnitDisconnectedPopup::Awake()
{
    for (const auto& button : _close)
        if (engine::Button* live = button.Get())
            live->onClick.AddListener(
                [self = engine::Ref<UnitDisconnectedPopup>(this)]
                {
                    if (UnitDisconnectedPopup* popup = self.Get())
                        popup->Hide();
                });
}

void UnitDisconnectedPopup::RemapReferences(const engine::CloneMap& map)
{
    for (auto& button : _close)
        button = map.Remap(button);
    spinSprite = map.Remap(spinSprite);
    _warningText = map.Remap(_warningText);
}

void UnitDisconnectedPopup::Show()
{
    Owner().SetActive(true);
    // The popup shows its state from the moment it opens, not only once the state next changes.
    DrawCurrentStatus();
}

void UnitDisconnectedPopup::Hide() { Owner().SetActive(false); }

bool UnitDisconnectedPopup::IsShown() const { return Owner().ActiveSelf(); }

void UnitDisconnectedPopup::Draw(const char* key, const engine::Color& textColor, const bool spinner,
                                 const engine::Color* spinnerColor)
{
    if (engine::Image* spin = spinSprite.Get())
    {
        spin->Owner().GetTransform().SetLocalRotation(engine::Quaternion::Identity());
        spin->Owner().SetActive(spinner);
        if (spinnerColor != nullptr)
            spin->color = *spinnerColor;
    }
    if (engine::Text* text = _warningText.Get())
    {
        text->text = app::LocalizationManager::GetLocalizedString(key);
        text->color = textColor;
    }
}

void UnitDisconnectedPopup::UpdateDiscoveringState() { Draw(DisCoveringLabel, kGreen, true, &kGreen); }

void UnitDisconnectedPopup::UpdateConnectingState() { Draw(ConnectingLabel, kOrange, true, &kOrange); }

void UnitDisconnectedPopup::UpdateConnectedState() { Draw(ConnectedLabel, kGreen, false, nullptr); }

void UnitDisconnectedPopup::UpdateNotConnectedState() { Draw(DisConnectedLabel, kDarkRed, false, nullptr); }

void UnitDisconnectedPopup::UpdateReConnectingState() { Draw(ReconnectingLabel, kOrange, true, &kOrange); }

} // namespace device
