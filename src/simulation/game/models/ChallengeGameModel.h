#pragma once

#include "engine/core/Object.h"
#include "simulation/flight/GrassModel.h"
#include "simulation/game/CKitchenTimer.h"

#include <map>
#include <memory>
#include <string_view>
#include <utility>

namespace games::challenges
{
class CGameScoreCard;
}

namespace simulation
{

class CBall;

/// The state of a running challenge: ground condition saved before closest to pin, the players'
/// best shots and their balls, the field and target sizes.
struct ChallengeGameModel
{
    static constexpr float RadiusEasy = 30.0f;
    static constexpr float RadiusMedium = 15.0f;
    static constexpr float RadiusHard = 7.5f;
    static constexpr double BullseyeRadiusScalar = 0.3375239968299866;
    static constexpr double Ring01_RadiusScalar = 0.6684309840202332;
    static constexpr double Ring02_RadiusScalar = 1.0;
    static constexpr std::string_view ScoringModeKey = "ScoringMode";
    static constexpr std::string_view GameModeFlagKey = "GameModeFlag";
    static constexpr std::string_view RestartChallengeGameButtonName = "Menu_RepeatChallenge";
    static constexpr std::string_view NewChallengeGameButtonName = "Menu_NewChallenge";
    static constexpr std::string_view ExitChallengeGameButtonName = "Menu_Exit";

    /// The running game's score card, owned by the challenge session.
    games::challenges::CGameScoreCard* ScoreCard = nullptr;
    /// Target practice's pre-shot timer, made by that mode.
    std::unique_ptr<CKitchenTimer> KtPreShotTimer;
    GrassModel::GrassType SavedGroundConditionSetting = GrassModel::GrassType::GRASS_TYPE_NORMAL;
    /// Player number (1-based) to the best score and its ball.
    std::map<int, std::pair<float, engine::Ref<CBall>>> BestShotsScore;
    float LastShotScore = 0.0f;
    float FieldWidthYards = 0.0f;
    bool IsPillPanelWasShowing = false;
    float BullseyeRadiusYards = 0.0f;
    float Ring01_RadiusYards = 0.0f;
    float Ring02_RadiusYards = 0.0f;
};

} // namespace simulation
