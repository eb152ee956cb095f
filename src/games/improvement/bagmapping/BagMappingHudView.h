#pragma once

#include "engine/core/Object.h"
#include "games/improvement/common/ImprovementHudView.h"

#include <functional>
#include <string_view>

namespace engine
{
class Button;
class SceneObject;
} // namespace engine

namespace games
{

/// The Bag Mapping strip on the range HUD: the shared settings buttons and layouts, nothing more.
class BagMappingHudView : public ImprovementHudView
{
  public:
    static constexpr std::string_view ShortViewState = "BMShortView";
    static constexpr std::string_view ViewState = "BMView";

    engine::Ref<engine::Button> _settingsButtonInSettings;

    BagMappingHudView() : ImprovementHudView(ShortViewState, ViewState) {}

    void SetSettingsAction(std::function<void()> action) { Init(std::move(action)); }

    /// Builds the strip under `parent` (short layout, hidden content) and returns it.
    static BagMappingHudView& Build(engine::SceneObject& parent);

  protected:
    [[nodiscard]] engine::Button* SettingsButtonInSettings() const override { return _settingsButtonInSettings.Get(); }
};

} // namespace games
