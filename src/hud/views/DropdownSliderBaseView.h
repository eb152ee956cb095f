#pragma once

#include "app/screens/UIScreen.h"
#include "engine/core/Object.h"

namespace hud
{

/// The popup that holds a distance picker's slider; shown and hidden without the blur handling of
/// other screens.
class DropdownSliderBaseView : public engine::Cloneable<DropdownSliderBaseView, app::UIScreen>
{
  public:
    void Show() override;
    void Hide() override;
};

/// The Skills Assessment form of the slider popup.
class SkillsAssessmentDropdownView : public engine::Cloneable<SkillsAssessmentDropdownView, DropdownSliderBaseView>
{
};

} // namespace hud
