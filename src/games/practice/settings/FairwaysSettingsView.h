#pragma once

#include "engine/scene/Component.h"
#include "games/practice/area/PracticeAreaFieldType.h"
#include "games/practice/fairways/FairwaysSettings.h"
#include "games/practice/settings/PracticeAreaSettingsPanel.h"

#include <string_view>

namespace games::practice
{

/// The target-fairways panel of the practice-area settings screen: difficulty tabs with three
/// fairways each (bent one way, straight, bent the other way) and, for a bent one, the distance of
/// the bend.
class FairwaysSettingsView : public engine::Cloneable<FairwaysSettingsView, PracticeAreaSettingsPanel>
{
  public:
    static constexpr std::string_view kSelectedFieldKey = "FairwaysSelectedFieldSettings";
    static constexpr std::string_view kFieldComplexityKey = "FairwaysFieldComplexitySettings";
    static constexpr std::string_view kDistanceKey = "FairwaysDistanceSettings";
    /// The bend slider's value each time the panel is shown.
    static constexpr float kDefaultDistance = 200.0f;

    /// `_distanceSlider` is the bend slider; its parent object is what shows and hides.
    void LoadLastUsedField() override;
    /// The slider shows exactly for a bent fairway.
    void UpdateDistanceSliderVisiblity();
    void Apply() override;
    /// Stores the choice like `Apply` and answers it without applying it.
    [[nodiscard]] FairwaysSettings GetSettings();

    /// Builds the panel's controls under `root` and returns its component (hidden).
    static FairwaysSettingsView* Build(engine::SceneObject& root);

  protected:
    void WireOwnControls() override;
    void FieldChoiceChanged() override { UpdateDistanceSliderVisiblity(); }

  private:
    [[nodiscard]] FairwaysSettings StoreAndRead();
};

} // namespace games::practice
