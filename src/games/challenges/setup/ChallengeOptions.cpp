#include "games/challenges/setup/ChallengeOptions.h"

#include "games/challenges/setup/ChallengePlayersSelectionView.h"
#include "games/challenges/setup/ChallengeSettingsContainer.h"
#include "games/challenges/setup/CommonChallengeButtonsState.h"

namespace games::challenges
{

ChallengeOptions& ChallengeOptions::Build(engine::SceneObject& parent)
{
    return *parent.AddComponent<ChallengeOptions>();
}

void ChallengeOptions::InitialSetUp(hud::GameUIHolder* gameUiHolder, simulation::GameTypeModel* gameTypeModel,
                                    simulation::GameModel* gameModel)
{
    _gameUiHolder = gameUiHolder;
    _gameTypeModel = gameTypeModel;
    _gameModel = gameModel;
}

void ChallengeOptions::NewGame() {}
void ChallengeOptions::DoSPGameOptions() {}
void ChallengeOptions::DoMPGameOptions() {}
void ChallengeOptions::DoEventGameOptions() {}
void ChallengeOptions::NextPage() {}
void ChallengeOptions::PreviousPage() {}
void ChallengeOptions::OnStartGameBtnClick()
{
    if (OnGameStartedCallback)
        OnGameStartedCallback(true);
}
void ChallengeOptions::ExitSession()
{
    if (_gameModel != nullptr)
        _gameModel->IsShutDown = true;
    if (OnExitSessionCallback)
        OnExitSessionCallback();
}
void ChallengeOptions::OnChangedInputField(const std::string& text) { (void)text; }
void ChallengeOptions::ClearPanelList() {}
void ChallengeOptions::Reset() {}
void ChallengeOptions::SettingsToToggles() {}

TurnOrderTypes ChallengeOptions::GetTurnOrderType() const
{
    return _isShotOrderConsecutive ? TurnOrderTypes::Consecutive : TurnOrderTypes::Alternate;
}

data::ChallengeScoringModes ChallengeOptions::GetScoringMode() const
{
    return _isScoringModeTopScore ? data::ChallengeScoringModes::TopScore : data::ChallengeScoringModes::Cumulative;
}

std::string ChallengeOptions::GetEventName() const { return {}; }
bool ChallengeOptions::IsEventEmailRequired() const { return false; }
engine::SceneObject* ChallengeOptions::ShownPanel() const { return nullptr; }
ChallengeSettingsContainer* ChallengeOptions::CurrentSettings() const { return nullptr; }
app::CustomSwitch* ChallengeOptions::HandednessSwitch(int row) const
{
    (void)row;
    return nullptr;
}
void ChallengeOptions::Start() {}
void ChallengeOptions::RemapReferences(const engine::CloneMap& map) { UIScreen::RemapReferences(map); }

} // namespace games::challenges
