#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine
{
class Button;
}

namespace simulation
{
class CGameManager;
}

namespace hud
{

/// The replay and delete buttons under the numeric displays. Its replay button asks the game
/// manager for a replay of the selected shot.
class ReplayDeleteView : public engine::Cloneable<ReplayDeleteView>
{
  public:
    void SetButtonsVisiblity(bool showReplayButton, bool showDeleteButton);
    [[nodiscard]] bool IsReplayButtonVisible() const { return _replayVisible; }
    [[nodiscard]] bool IsDeleteButtonVisible() const { return _deleteVisible; }
    /// What a tap on the replay button does.
    void ReplayButtonClick();

    simulation::CGameManager* cGameManager = nullptr;
    engine::Ref<engine::Button> _replayShotButton;
    engine::Ref<engine::Button> _deleteShotButton;

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Start() override;

  private:
    bool _replayVisible = false;
    bool _deleteVisible = false;
};

} // namespace hud
