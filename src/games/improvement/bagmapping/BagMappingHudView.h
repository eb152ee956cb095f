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
} // namespace engine

namespace games
{

/// The Bag Mapping strip on the range HUD: a settings button (and a second one inside the
/// extended layout) that opens the setup screen. Short layout at start, extended once a game runs.
class BagMappingHudView : public engine::Component
{
  public:
    static constexpr std::string_view ShortViewState = "BMShortView";
    static constexpr std::string_view ViewState = "BMView";

    engine::Ref<engine::Button> _settingsButton;
    engine::Ref<engine::Button> _settingsButtonInSettings;
    engine::Ref<engine::Animator> _animator;
    /// What only the extended layout shows.
    engine::Ref<engine::SceneObject> _extendedContent;

    void SetSettingsAction(std::function<void()> action);
    void ShowLite();
    void ShowExtended();
    /// While a shot flies the settings button does not react.
    void BlockSettingsButton(bool block);

    [[nodiscard]] bool IsExtended() const { return _isExtended; }

    /// Builds the strip under `parent` (short layout, hidden content) and returns it.
    static BagMappingHudView& Build(engine::SceneObject& parent);

  private:
    void PlayState(std::string_view state);

    std::function<void()> _settingsAction;
    bool _isExtended = false;
    bool _wired = false;
};

} // namespace games
