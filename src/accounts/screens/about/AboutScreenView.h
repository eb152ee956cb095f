#pragma once

#include "app/localization/LocalizationManager.h"
#include "app/screens/UIScreen.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <array>
#include <string_view>

namespace engine
{
class Button;
class Dropdown;
class SceneObject;
class Text;
} // namespace engine

namespace app
{
class ShowHideSlideAnimationController;
}

namespace accounts
{

class SendLogsPopupView;

/// The about screen: the application's version, the connected launch monitor's serial number,
/// firmware and device-library versions, the language choice and the way to send logs to support
/// (usable only while the internet is available).
class AboutScreenView : public app::UIScreen
{
  public:
    using Localization = app::LocalizationManager::Localization;

    static constexpr std::string_view NotConnectedText = "ProfileAbout_NotConnected";
    static constexpr float SlideSeconds = 0.5f;
    /// The offered languages, in the order of the dropdown.
    static constexpr std::array<Localization, 8> localizations{
        Localization::English, Localization::German,   Localization::French, Localization::Italian,
        Localization::Spanish, Localization::Japanese, Localization::Korean, Localization::SimplifiedChinese};

    engine::Ref<engine::Text> _softwareVersionText;
    engine::Ref<engine::Text> _serialNumberText;
    engine::Ref<engine::Text> _firmwareVersionText;
    engine::Ref<engine::Text> _sdkVersionText;
    engine::Ref<engine::Dropdown> _languageDropdown;
    engine::Ref<engine::Button> _sendLogsButton;
    engine::Ref<app::ShowHideSlideAnimationController> _slideAnimation;

    void Show() override;
    void Hide() override;
    /// Fills the labels from the build and the device service.
    void UpdateValues();
    void SetCurrentLanguage();
    void OnLanguageChanged(int position);
    void OnSendLogsButtonClick();

    /// "1.2.3 (45)" with ", " and the build's start time when the build record has one.
    [[nodiscard]] static std::string SoftwareVersionText();

    /// Builds the screen, its log-sending popup and notice (all hidden) under `parent`.
    static AboutScreenView& Build(engine::SceneObject& parent);

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Unbind();

    engine::SubscriptionId _languageListener = 0;
    engine::SubscriptionId _sendLogsListener = 0;
    engine::SubscriptionId _connectedListener = 0;
    engine::SubscriptionId _disconnectedListener = 0;
    bool _bound = false;
    bool _started = false;
};

} // namespace accounts
