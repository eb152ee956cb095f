#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "hud/NumericDisplayControl.h"

#include <vector>

namespace hud
{

class HelpPopupPanel;
class NumericDisplaySmallControl;
class NumericDisplayWideControl;

/// The panel of numeric tiles on the club data screen, filled with the newest shot.
class OptimizerNumDetailPanel : public engine::Cloneable<OptimizerNumDetailPanel>
{
  public:
    engine::Ref<HelpPopupPanel> helpPopupPanel;
    std::vector<engine::Ref<NumericDisplayWideControl>> numericDisplayWideControls;
    std::vector<engine::Ref<NumericDisplaySmallControl>> numericDisplaySmallControls;

    [[nodiscard]] static OptimizerNumDetailPanel* Instance();

    void Init(const TileCollaborators& collaborators);
    void UpdateControlDataForOptimizer();
    void ResetControl();
    void OnBallSpinSettingChanged(bool isSpinAxis) { ToggleSpinAxis(isSpinAxis); }
    void ToggleSpinAxis(bool spinAxisOn);

    /// Numbers of updates and resets (what the screen asked of the panel).
    [[nodiscard]] int Updates() const { return _updates; }
    [[nodiscard]] int Resets() const { return _resets; }

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void OnDestroy() override;

  private:
    void InitTiles();

    TileCollaborators _collaborators;
    int _updates = 0;
    int _resets = 0;
};

} // namespace hud
