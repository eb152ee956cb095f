#pragma once

#include "engine/core/Object.h"
#include "games/improvement/common/ImprovementHudView.h"

#include <string_view>

namespace engine
{
class Button;
class SceneObject;
class Text;
} // namespace engine

namespace games
{

/// The Wedge Matrix strip on the range HUD: the shared settings buttons and layouts, and two labels
/// that keep the layout's own texts.
class WedgeMatrixHudView : public ImprovementHudView
{
  public:
    static constexpr std::string_view ShortViewState = "WMShortView";
    static constexpr std::string_view ExtendedViewState = "WMView";

    engine::Ref<engine::Button> _settingsButtoninSettings;
    engine::Ref<engine::Text> _pointNumberLabel;
    engine::Ref<engine::Text> _currentSwingLabel;

    WedgeMatrixHudView() : ImprovementHudView(ShortViewState, ExtendedViewState) {}

    /// Builds the strip under `parent`, hidden, and returns it.
    static WedgeMatrixHudView& Build(engine::SceneObject& parent);

  protected:
    [[nodiscard]] engine::Button* SettingsButtonInSettings() const override { return _settingsButtoninSettings.Get(); }
};

} // namespace games
