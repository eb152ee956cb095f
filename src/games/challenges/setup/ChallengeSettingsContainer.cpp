#include "games/challenges/setup/ChallengeSettingsContainer.h"

#include "app/settings/UserChallengeSettings.h"

namespace games::challenges
{

void ChallengeSettingsContainer::Init(simulation::GameTypeModel* gameTypeModel, simulation::GameModel* gameModel)
{
    _gameTypeModel = gameTypeModel;
    _gameModel = gameModel;
}
float ChallengeSettingsContainer::YardsToSliderValue(int yards, bool) { return static_cast<float>(yards); }
int ChallengeSettingsContainer::SliderValueToYards(float value, bool) { return static_cast<int>(value); }
void ChallengeSettingsContainer::Awake() {}
void ChallengeSettingsContainer::OnEnable() {}
void ChallengeSettingsContainer::OnDisable() {}
void ChallengeSettingsContainer::RemapReferences(const engine::CloneMap&) {}
void ChallengeSettingsContainer::ShowDistance(bool) {}
void ChallengeSettingsContainer::ShowRounds() {}
void ChallengeSettingsContainer::ShowHandedness() {}
void ChallengeSettingsContainer::ShowShotOrder() {}
void ChallengeSettingsContainer::ShowScoring() {}
void ChallengeSettingsContainer::ShowDifficulty() {}
void ChallengeSettingsContainer::Subscribe() {}
void ChallengeSettingsContainer::Unsubscribe() {}
void ChallengeSettingsContainer::OnDistanceChanged(int) {}
void ChallengeSettingsContainer::OnRoundsChanged(float) {}
void ChallengeSettingsContainer::OnHandednessChanged(float) {}
void ChallengeSettingsContainer::OnShotOrderChanged(float) {}
void ChallengeSettingsContainer::OnScoringChanged(float) {}
void ChallengeSettingsContainer::OnDifficultyChanged() {}
app::UserChallengeSettings* ChallengeSettingsContainer::CurrentSettings() const { return nullptr; }
bool ChallengeSettingsContainer::IsEvent() const { return false; }

} // namespace games::challenges
