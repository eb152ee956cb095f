#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string_view>

namespace engine
{
class Animator;
class Button;
class SceneObject;
class Text;
} // namespace engine

namespace games
{

/// The Wedge Matrix strip on the range HUD: two settings buttons (one in the extended layout)
/// that open the setup screen. Short layout until a game runs, extended afterwards. The two labels
/// keep the layout's own texts.
class WedgeMatrixHudView : public engine::Component
{
  public:
    static constexpr std::string_view ShortViewState = "WMShortView";
    static constexpr std::string_view ExtendedViewState = "WMView";

    engine::Ref<engine::Button> _settingsButton;
    engine::Ref<engine::Button> _settingsButtoninSettings;
    engine::Ref<engine::Text> _pointNumberLabel;
    engine::Ref<engine::Text> _currentSwingLabel;
    engine::Ref<engine::Animator> _animator;
    /// What only the extended layout shows.
    engine::Ref<engine::SceneObject> _extendedContent;

    /// Both settings buttons run `settingsAction` (in place of an earlier one).
    void Init(std::function<void()> settingsAction);
    void ShowLite();
    void ShowExtended();
    /// While a ball flies the settings button does not react.
    void BlockSettingsButton(bool block);

    [[nodiscard]] bool IsExtended() const { return _isExtended; }

    /// Builds the strip under `parent`, hidden, and returns it.
    static WedgeMatrixHudView& Build(engine::SceneObject& parent);

  private:
    void PlayState(std::string_view state);

    std::function<void()> _settingsAction;
    bool _isExtended = false;
    bool _wired = false;
};

} // namespace games
