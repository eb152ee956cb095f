/*
 * Keeps the wanted visibility of the replay and delete buttons and applies it to their scene
 * objects. The stored flags let a choice made before Start survive, and they also decide whether a
 * replay tap is passed on.
 */
#include "hud/ReplayDeleteView.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "simulation/game/CGameManager.h"

namespace hud
{

void ReplayDeleteView::SetButtonsVisiblity(bool showReplayButton, bool showDeleteButton)
{
    _replayVisible = showReplayButton;
    _deleteVisible = showDeleteButton;
    if (engine::Button* replay = _replayShotButton.Get())
        replay->Owner().SetActive(showReplayButton);
    if (engine::Button* remove = _deleteShotButton.Get())
        remove->Owner().SetActive(showDeleteButton);
}

// Only the buttons are remapped; cGameManager is a plain pointer, so a clone keeps the same
// manager.
void ReplayDeleteView::RemapReferences(const engine::CloneMap& map)
{
    _replayShotButton = map.Remap(_replayShotButton);
    _deleteShotButton = map.Remap(_deleteShotButton);
}

void ReplayDeleteView::Start()
{
    if (engine::Button* replay = _replayShotButton.Get())
        replay->onClick.AddListener([this] { ReplayButtonClick(); });
    // Applies the stored flags; without an earlier call both are false and both buttons are
    // hidden.
    SetButtonsVisiblity(_replayVisible, _deleteVisible);
}

void ReplayDeleteView::ReplayButtonClick()
{
    if (cGameManager != nullptr && _replayVisible)
        cGameManager->RequestShotReplay();
}

} // namespace hud
