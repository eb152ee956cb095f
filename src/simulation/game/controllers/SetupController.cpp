/*
 * Sets up a game according to its type: practice and improvement modes get a single player and an
 * activity, while a challenge does its own setup. Practice builds on the shared base and then
 * wires the dispersion setting, the session events and the club picker. The mode pointers and the
 * history views must be filled before SetUp runs, since it reads them once and skips those that
 * are null.
 */
#include "simulation/game/controllers/SetupController.h"

#include "accounts/LoginManager.h"
#include "app/localization/LocalizationManager.h"
#include "data/User.h"
#include "games/practice/free/PracticeGameType.h"
#include "history/shots/ShotHistoryScreen.h"
#include "hud/ClubPopUpManager.h"
#include "hud/GameSettings.h"
#include "simulation/clubs/Club.h"
#include "simulation/game/IChallengeGame.h"
#include "simulation/game/controllers/ActivityContoller.h"
#include "simulation/game/models/ActivityModel.h"
#include "simulation/game/models/FlightsModel.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"

#include <algorithm>
#include <cctype>

namespace simulation
{

namespace
{

std::string DefaultPlayerName() { return app::LocalizationManager::GetLocalizedString("ChallengesMisc_Player") + "1"; }

// An empty text counts as blank too, because all_of is true for an empty range. The unsigned char
// parameter matters: isspace is undefined for negative char values.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Takes the text by value, so the user's stored nickname keeps its spelling.
std::string UpperCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

void SetupController::SetUp()
{
    switch (_gameTypeModel.CurrentGameType())
    {
    case GAME_RULES_TYPE::Practice:
        PracticeSetUp();
        break;
    case GAME_RULES_TYPE::SkillsAssessment:
    case GAME_RULES_TYPE::BagMapping:
    case GAME_RULES_TYPE::WedgeMatrix:
        BaseSetUp();
        break;
    case GAME_RULES_TYPE::LongDrive:
    case GAME_RULES_TYPE::ClosestToPin:
    case GAME_RULES_TYPE::Bullseye:
        if (Challenge != nullptr)
            Challenge->SetUp();
        break;
    default:
        break;
    }
}

void SetupController::BaseSetUp()
{
    _gameModel.GamePlayersType = GAME_TYPE::SINGLE_PLAYER;
    const bool lefty = _gameSettings != nullptr && _gameSettings->IsHandnessLefty();
    data::User* user = accounts::LoginManager::IsUserLoggedIn() ? accounts::LoginManager::CurrentUserData() : nullptr;
    // Nobody logged in, or no user data: a default player joins and the method returns before the
    // activity step, so none is started here.
    if (user == nullptr)
    {
        _gameModel.AddPlayerToGame(0, DefaultPlayerName(), "1", false, true, nullptr, engine::Color::Clear(), "");
        return;
    }
    const std::string name = IsBlank(user->NickName) ? DefaultPlayerName() : UpperCase(user->NickName);
    _gameModel.AddPlayerToGame(0, name, "1", lefty, true, user, engine::Color::Clear(), "");
    // An activity already running is kept, so setting up again does not split the session.
    if (!_activityModel.Activity)
        _activityContoller.StartActivity();
}

void SetupController::PracticeSetUp()
{
    BaseSetUp();
    if (PracticeGameType != nullptr)
    {
        games::PracticeGameType* practice = PracticeGameType;
        // The shot history screens hear of the setting with the practice, each once right away.
        const std::array<history::ShotHistoryScreen*, 2> histories = ShotHistoryViews;
        // The callback holds copies of the pointers. Views assigned later do not reach it, and the
        // captured objects must live as long as it can be called.
        if (_gameSettings != nullptr)
            _gameSettings->OnDispersionDistanceSettingChanged = [practice, histories]
            {
                practice->OnDispersionDistanceSettingChanged();
                for (history::ShotHistoryScreen* view : histories)
                    if (view != nullptr)
                        view->OnDispersionDistanceSettingChanged();
            };
        practice->OnDispersionDistanceSettingChanged();
        for (history::ShotHistoryScreen* view : histories)
            if (view != nullptr)
                view->OnDispersionDistanceSettingChanged();
        // Subscribing comes before the club is changed below, so the practice is already listening
        // at that point.
        practice->SubscribeToSessionEvents(_clubPopUpManager, _flightsModel);
    }
    // Practice begins with the undefined club, even when there is no practice object.
    if (_clubPopUpManager != nullptr)
        _clubPopUpManager->SetClub(Club::UndefinedClubInfo());
}

} // namespace simulation
