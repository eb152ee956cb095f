/*
 * Spreads the chosen club to the model, the buttons and the listeners, and supplies the clubs of
 * the user's bag. Init hands in the collaborators and Start registers the instance; they may come
 * in either order, because Init wires again once Start has run. A pick in the popup arrives at
 * OnClubSelectedEvent and goes through SetClub, which distributes it and then sets up the shot
 * score display for a signed-in user or a guest. A new session arrives at Reset, which selects the
 * undefined club.
 */
#include "hud/ClubPopUpManager.h"

#include "accounts/LoginManager.h"
#include "app/core/ExtensionsMethods.h"
#include "app/log/AppLog.h"
#include "app/screens/ScreenController.h"
#include "data/DatabaseManager.h"
#include "data/SessionAndActivityManager.h"
#include "data/User.h"
#include "data/UserBag.h"
#include "data/UserClub.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hud/GameSettings.h"
#include "hud/GameUIHolder.h"
#include "hud/tiles/ClubFacePanelTopScript.h"
#include "hud/tiles/HeatMapPanelScript.h"
#include "hud/views/ClubSelectionButton.h"
#include "hud/views/ClubSelectionPopup.h"
#include "simulation/clubs/Club.h"
#include "simulation/clubs/ShotScoreCalculate.h"
#include "simulation/clubs/ShotsDataLoad.h"
#include "simulation/game/CGameManager.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/IClubModel.h"
#include "simulation/game/services/ClubService.h"

#include <algorithm>

namespace hud
{

namespace
{

engine::Ref<ClubPopUpManager>& InstanceRef()
{
    // A function-local static is constructed on first use, so it does not depend on the
    // initialisation order of other files.
    static engine::Ref<ClubPopUpManager> instance;
    return instance;
}

ClubPopUpManager::BagSource& BagSourceRef()
{
    static ClubPopUpManager::BagSource source;
    return source;
}

data::User* SignedInUser()
{
    // Null stands for a guest, and equally for a login without user data; callers treat both
    // alike.
    return accounts::LoginManager::IsUserLoggedIn() ? accounts::LoginManager::CurrentUserData() : nullptr;
}

/// The clubs of the user's first bag, slots 1 to 14 in catalogue order; no bag gives no clubs.
std::vector<simulation::ClubInfo> StoredBagClubs(std::int32_t userId)
{
    const std::vector<std::shared_ptr<data::UserBag>> bags = data::DatabaseManager::GetUserBags(userId);
    if (bags.empty() || bags.front() == nullptr)
        return {};
    std::vector<data::UserClubInBag> entries = bags.front()->ClubsInBag();
    // Stable, so entries that compare equal keep their stored order.
    std::stable_sort(entries.begin(), entries.end());
    std::vector<simulation::ClubInfo> clubs;
    // Deleted clubs are dropped before the list is cut, so they use up no place. With a limit of
    // 14, 16 entries of which one is deleted leave 15, and the last of those is cut.
    for (const data::UserClubInBag& entry : entries)
        if (entry.Club != nullptr && !entry.Club->IsDeleted)
            clubs.push_back(entry.Club->ClubInfo());
    if (clubs.size() > static_cast<std::size_t>(data::UserBag::MaxClubs))
        clubs.resize(static_cast<std::size_t>(data::UserBag::MaxClubs));
    return clubs;
}

} // namespace

ClubPopUpManager* ClubPopUpManager::Instance() { return InstanceRef().Get(); }

void ClubPopUpManager::SetBagSource(BagSource source) { BagSourceRef() = std::move(source); }

void ClubPopUpManager::Init(simulation::CGameManager* cGameManager, simulation::IClubModel* clubModel,
                            simulation::GameTypeModel* gameTypeModel, simulation::ClubService* clubService,
                            simulation::GameModel* gameModel, GameUIHolder* gameUiHolder)
{
    _cGameManager = cGameManager;
    _clubModel = clubModel;
    _gameTypeModel = gameTypeModel;
    _clubService = clubService;
    _gameModel = gameModel;
    _gameUiHolder = gameUiHolder;
    if (ClubSelectionPopup* popup = mainPopUp.Get())
        popup->Init(gameTypeModel, gameModel);
    // Handed in after the start: the subscriptions follow the new references.
    if (_started)
        Wire();
}

void ClubPopUpManager::Start()
{
    // The first manager to start keeps the place for as long as its reference is live.
    if (InstanceRef().Get() == nullptr)
        InstanceRef() = this;
    _started = true;
    Wire();
}

void ClubPopUpManager::Wire()
{
    // Old subscriptions go first; otherwise wiring a second time would make one event call the
    // handler twice.
    Unwire();
    const auto self = engine::Ref<ClubPopUpManager>(this);
    if (GameSettings* settings = _gameUiHolder != nullptr ? _gameUiHolder->GameSettingsView() : nullptr)
    {
        // The source is remembered because Init may replace the holder before Unwire runs, and the
        // handle has to go back to the object that issued it.
        _handnessSource = settings;
        _handnessHandle = settings->OnHandnessChanged.Subscribe(
            [self](bool isLefty)
            {
                if (ClubPopUpManager* live = self.Get())
                    live->OnHandnessChanged(isLefty);
            });
    }
    if (_cGameManager != nullptr)
    {
        _sessionSource = _cGameManager;
        _newSessionHandle = _cGameManager->OnNewSession.Subscribe(
            [self]
            {
                if (ClubPopUpManager* live = self.Get())
                    live->Reset();
            });
    }
    if (ClubSelectionPopup* popup = mainPopUp.Get())
    {
        // This is an assignment, not a subscription: wiring again replaces the handler, and Unwire
        // has nothing to undo for it.
        popup->OnClubSelectedEvent = [self](const simulation::ClubInfo& club)
        {
            if (ClubPopUpManager* live = self.Get())
                live->OnClubSelectedEvent(club);
        };
        popup->Init(this, _clubModel);
    }
}

void ClubPopUpManager::Unwire()
{
    // A handle of 0 means not subscribed. A source that no longer exists yields null and is
    // skipped.
    if (GameSettings* settings = _handnessSource.Get(); settings != nullptr && _handnessHandle != 0)
        settings->OnHandnessChanged.Unsubscribe(_handnessHandle);
    if (simulation::CGameManager* manager = _sessionSource.Get(); manager != nullptr && _newSessionHandle != 0)
        manager->OnNewSession.Unsubscribe(_newSessionHandle);
    _handnessHandle = 0;
    _newSessionHandle = 0;
    _handnessSource.Reset();
    _sessionSource.Reset();
}

void ClubPopUpManager::OnDestroy()
{
    Unwire();
    // Another manager may hold the place, so it is cleared only for this one.
    if (InstanceRef().Get() == this)
        InstanceRef().Reset();
}

void ClubPopUpManager::SetClubButtonListener(std::function<void()> action)
{
    for (const auto& button : {_button, _clubSeclectButton})
        if (engine::Button* live = button.Get())
            live->onClick.AddListener(action);
}

void ClubPopUpManager::SetClub(const simulation::ClubInfo& club)
{
    if (SignedInUser() != nullptr)
    {
        const std::shared_ptr<data::Activity> current =
            data::SessionAndActivityManager::Instance().GetCurrentActivity();
        // The activity is copied, so what is passed on does not depend on the shared object; no
        // current activity becomes an empty optional.
        const std::optional<data::Activity> activity =
            current != nullptr ? std::optional<data::Activity>(*current) : std::nullopt;
        // The selection is distributed before the score display is set up, in the guest branch as
        // well.
        SetClubSelection(club);
        // The driver shows the shot score with no target, a club with a target shows it, a club
        // collecting its totals shows what remains, and any other club loads its stored shots on a
        // worker whose answer is applied on the main thread.
        simulation::ShotsDataLoad::GetInstance().SettingsDisplayShotScore(club.ClubId, activity);
        return;
    }
    SetClubSelection(club);
    simulation::ShotScoreCalculate::GetInstance().SetDisplayUnderTwentyShotAsGuest(club.ClubId);
}

void ClubPopUpManager::SetClubSelection(const simulation::ClubInfo& club)
{
    // The stored club, the model and the buttons are updated before the two events are raised, so
    // a listener that reads them finds the new club. The buttons are optional and skipped when
    // absent.
    _clubSelected = club;
    if (_clubModel != nullptr)
        _clubModel->CurrentClub(club);
    if (ClubSelectionButton* button = _clubButton.Get())
        button->SetClub(club);
    if (ClubFaceSet* set = _clubFaceSetButton.Get())
        set->SetClub(club);
    for (const auto& optional :
         {_numericClubButton, _clubDataClubButton, _numericClubButtonDARudi, _clubDataClubButtonDARudi})
        if (ClubSelectionButton* button = optional.Get())
            button->SetClub(club);
    OnClubWasChanged.Invoke();
    OnClubChanged.Invoke(club);
}

void ClubPopUpManager::OnClubCompareButtonClick(const std::string& clubName)
{
    // At the limit further clubs are ignored without a message.
    if (_clubCompareIdx >= MaxCompareClubs)
        return;
    // Drops everything from the first '#': "A#2" is kept as "A". Without a '#', `find` returns
    // `npos` and the whole name stays.
    _compareClubNames.push_back(clubName.substr(0, clubName.find('#')));
    ++_clubCompareIdx;
}

void ClubPopUpManager::ResetClubCompare()
{
    // The index and the name list grow together and have to be cleared together, since the index
    // is what enforces the limit.
    _clubCompareIdx = 0;
    _compareClubNames.clear();
    if (ClubSelectionPopup* popup = mainPopUp.Get())
        popup->ResetToNewSession();
}

void ClubPopUpManager::Reset()
{
    ResetClubCompare();
    // Goes through SetClub, so the buttons and listeners learn of the reset as they do of a normal
    // choice.
    SetClub(simulation::Club::UndefinedClubInfo());
}

bool ClubPopUpManager::WasClubUsed(const simulation::ClubInfo& club) const
{
    // Without a model the answer is false.
    return _clubModel != nullptr && _clubModel->CheckClubUsed(club);
}

int ClubPopUpManager::GetClubTracerColorIndex(const simulation::ClubInfo& club) const
{
    // The service takes precedence over the model; with neither the index is 0.
    if (_clubService != nullptr)
        return _clubService->GetClubColorIndex(club);
    return _clubModel != nullptr ? _clubModel->GetClubsColor(club) : 0;
}

simulation::PLAYER* ClubPopUpManager::GetCurrentPlayer() const
{
    if (_gameModel == nullptr || _cGameManager == nullptr)
        return nullptr;
    const int index = _cGameManager->GetCurrentPlayer();
    // The sign is tested before the cast, which would turn -1 into a huge number. With two
    // players, indices 0 and 1 pass and 2 gives null.
    if (index < 0 || static_cast<std::size_t>(index) >= _gameModel->Players.size())
        return nullptr;
    // Points into the model's own list, so a caller should not keep it across changes to the
    // players.
    return &_gameModel->Players[static_cast<std::size_t>(index)];
}

void ClubPopUpManager::OnCustomBagToggled(bool val)
{
    if (ClubSelectionPopup* popup = mainPopUp.Get())
        popup->OnCustomBagToggled(val);
}

void ClubPopUpManager::OnHandnessChanged(bool isLefty)
{
    const std::string_view key = isLefty ? "Practice_LeftHanded" : "Practice_RightHanded";
    for (const auto& label : {_handednessLabel, _handednessLabelBellowHeatMap})
        if (engine::Text* live = label.Get())
            app::ExtensionsMethods::SetLocalizedText(*live, key);
    if (ClubFaceSidePanelScript* side = ClubFaceSidePanelScript::Instance())
        side->HandnessChange(isLefty);
    if (ClubFacePanelTopScript* top = ClubFacePanelTopScript::Instance())
        top->HandnessChange(isLefty);
}

void ClubPopUpManager::OnClubSelectedEvent(const simulation::ClubInfo& club)
{
    SetClub(club);
    // The player's club is set in addition to the shared selection, and skipped without a valid
    // current player. Going back comes last, when the choice is complete.
    if (simulation::PLAYER* player = GetCurrentPlayer())
        player->SetClub(club);
    if (app::ScreenController* controller = app::ScreenController::Instance())
        controller->Back();
}

std::vector<simulation::ClubInfo> ClubPopUpManager::BagClubs() const
{
    const data::User* user = SignedInUser();
    if (user == nullptr)
        return {};
    // A source given to SetBagSource replaces the database lookup; an empty one tests as false. A
    // guest has already received an empty list above, without either being asked.
    if (const BagSource& source = BagSourceRef())
        return source(user->Id);
    return StoredBagClubs(user->Id);
}

void ClubPopUpManager::RemapReferences(const engine::CloneMap& map)
{
    _handednessLabel = map.Remap(_handednessLabel);
    _handednessLabelBellowHeatMap = map.Remap(_handednessLabelBellowHeatMap);
    _button = map.Remap(_button);
    _clubSeclectButton = map.Remap(_clubSeclectButton);
    for (auto* button : {&_clubButton, &_numericClubButton, &_clubDataClubButton, &_numericClubButtonDARudi,
                         &_clubDataClubButtonDARudi})
        *button = map.Remap(*button);
    mainPopUp = map.Remap(mainPopUp);
    _clubFaceSetButton = map.Remap(_clubFaceSetButton);
    // The handles are forgotten, not unsubscribed: any copied values belong to the original, and
    // removing them here would cut off its events. With `_started` false as well, the copy
    // subscribes in its own Start.
    _handnessHandle = 0;
    _newSessionHandle = 0;
    _handnessSource.Reset();
    _sessionSource.Reset();
    _started = false;
}

} // namespace hud
