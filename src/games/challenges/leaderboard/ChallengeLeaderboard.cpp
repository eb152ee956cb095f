#include "games/challenges/leaderboard/ChallengeLeaderboard.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DefaultControls.h"
#include "games/challenges/leaderboard/RankItemView.h"
#include "games/challenges/leaderboard/ShotItemView.h"

#include <stdexcept>

namespace games::challenges
{

ChallengeLeaderboard::ChallengeLeaderboard() = default;
ChallengeLeaderboard::ChallengeLeaderboard(const ChallengeLeaderboard& other) : Cloneable(other) {}
ChallengeLeaderboard::~ChallengeLeaderboard() = default;

std::unique_ptr<ChallengeLeaderboard::CurrentGameState>
ChallengeLeaderboard::CurrentGameState::Create(simulation::GAME_TYPE type, ChallengeLeaderboard& leaderboard)
{
    (void)leaderboard;
    throw std::invalid_argument(std::to_string(static_cast<int>(type)) + " not found");
}

void ChallengeLeaderboard::Init(simulation::FlightsModel* flights, simulation::GameTypeModel* gameTypeModel,
                                simulation::GameModel* gameModel)
{
    _flights = flights;
    _gameTypeModel = gameTypeModel;
    _gameModel = gameModel;
}
void ChallengeLeaderboard::InitShow() {}
void ChallengeLeaderboard::SetUp(int, int, simulation::GAME_RULES_TYPE, CGameScoreCard*, data::ChallengeScoringModes,
                                 simulation::GAME_TYPE, const std::string&, float, bool)
{
}
void ChallengeLeaderboard::PopulateLeaderboard(int, bool, POINTS_TYPE) {}
void ChallengeLeaderboard::ShowEndLeaderboard() {}
void ChallengeLeaderboard::DisplayScreen(bool) {}
void ChallengeLeaderboard::ResetUI() {}
bool ChallengeLeaderboard::IsActive() const { return false; }
void ChallengeLeaderboard::ShowLeaderboardFor(std::int32_t, simulation::GAME_RULES_TYPE) {}
void ChallengeLeaderboard::Show() { UIScreen::Show(); }
bool ChallengeLeaderboard::OnClose() { return true; }
void ChallengeLeaderboard::Start() {}
void ChallengeLeaderboard::RemapReferences(const engine::CloneMap& map) { UIScreen::RemapReferences(map); }
ChallengeLeaderboard* ChallengeLeaderboard::Build(engine::SceneObject& canvas)
{
    auto* root = &engine::DefaultControls::CreateRect("ChallengeLeaderboard", &canvas)->Owner();
    root->SetActive(false);
    return root->AddComponent<ChallengeLeaderboard>();
}

} // namespace games::challenges
