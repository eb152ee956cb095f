#include "hud/ReplayDeleteView.h"

#include "simulation/game/CGameManager.h"

namespace hud
{

void ReplayDeleteView::SetButtonsVisiblity(bool showReplayButton, bool showDeleteButton)
{
    _replayVisible = showReplayButton;
    _deleteVisible = showDeleteButton;
}

void ReplayDeleteView::ReplayButtonClick()
{
    if (cGameManager != nullptr && _replayVisible)
        cGameManager->RequestShotReplay();
}

} // namespace hud
