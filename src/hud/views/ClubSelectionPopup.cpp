/*
 * Drives the club popup: it fills the club, comparison and bag toggles, passes on clicks and keeps
 * highlight and colours in step with the session. The Init that takes the club model subscribes to
 * it and must run before UpdateView has any effect. A click does not move the highlight;
 * OnClubSelected only raises OnClubSelectedEvent, and the highlight follows when the club model
 * reports its current club to OnClubUpdated. Which clubs were hit, their colours and the
 * comparison names come from the ClubPopUpManager. Show and Hide switch the panel of the current
 * game type and recheck whether the bag tab may be used.
 */
#include "hud/views/ClubSelectionPopup.h"

#include "accounts/LoginManager.h"
#include "accounts/bag/UserClubSelectionItem.h"
#include "data/User.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "hud/ClubPopUpManager.h"
#include "hud/views/ClubSelectionToggle.h"
#include "simulation/clubs/Club.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"
#include "simulation/game/models/IClubModel.h"

#include <algorithm>

namespace hud
{

namespace
{

using Rules = simulation::GAME_RULES_TYPE;

bool IsEmptyClub(const simulation::ClubInfo& club) { return club == simulation::ClubInfo{}; }

// Null stands for a guest, so callers need a single check for both the login state and the user
// data.
data::User* SignedInUser()
{
    return accounts::LoginManager::IsUserLoggedIn() ? accounts::LoginManager::CurrentUserData() : nullptr;
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* live = object.Get())
        live->SetActive(active);
}

} // namespace

// Hidden slots are included too. An entry can be empty where an item has no toggle, so callers
// test each one before use.
std::vector<engine::Ref<ClubSelectionToggle>> ClubSelectionPopup::BagToggles() const
{
    std::vector<engine::Ref<ClubSelectionToggle>> toggles;
    for (const auto& item : _userBagClubItems)
        if (const accounts::UserClubSelectionItem* live = item.Get())
            toggles.emplace_back(live->ClubToggle());
    return toggles;
}

template <typename Action> void ClubSelectionPopup::ForEveryToggle(Action action) const
{
    // Kept in a named local because the loop below takes its address along with those of the two
    // member lists.
    const std::vector<engine::Ref<ClubSelectionToggle>> bagToggles = BagToggles();
    for (const auto* list : {&_clubToggles, &_clubCompareToggles, &bagToggles})
        for (const auto& toggle : *list)
            if (ClubSelectionToggle* live = toggle.Get())
                action(*live);
}

void ClubSelectionPopup::Init(simulation::GameTypeModel* gameTypeModel, simulation::GameModel* gameModel)
{
    _gameTypeModel = gameTypeModel;
    _gameModel = gameModel;
}

// Init can run again with another manager or model; the flag keeps the listeners from being added
// twice, which would make one click act twice.
void ClubSelectionPopup::WireOnce()
{
    if (_wired)
        return;
    _wired = true;
    if (engine::Button* compare = _compareButton.Get())
        compare->onClick.AddListener([this] { OnClubCompareButtonClick(); });
    if (engine::Toggle* bagTab = _customBagToggle.Get())
        bagTab->onValueChanged.AddListener(
            [this](bool on)
            {
                // With a manager set, the tab change goes to it in place of this popup's own
                // handler. The manager is looked up at the time of the change, so a later Init
                // takes effect without rewiring.
                if (_clubPopUpManager != nullptr)
                    _clubPopUpManager->OnCustomBagToggled(on);
                else
                    OnCustomBagToggled(on);
            });
}

void ClubSelectionPopup::Init(ClubPopUpManager* clubManager, simulation::IClubModel* clubModel)
{
    WireOnce();
    // The handle is valid only for the model that issued it, so the old subscription is removed
    // before _clubModel is replaced. A handle of 0 means that there is none.
    if (_clubModel != nullptr && _clubUpdatedHandle != 0)
        _clubModel->RemoveOnCurrentClubUpdated(_clubUpdatedHandle);
    _clubPopUpManager = clubManager;
    _clubModel = clubModel;
    _clubUpdatedHandle = 0;
    if (_clubModel != nullptr)
        _clubUpdatedHandle = _clubModel->AddOnCurrentClubUpdated(
            [self = engine::Ref<ClubSelectionPopup>(this)](const simulation::ClubInfo& club)
            {
                if (ClubSelectionPopup* live = self.Get())
                    live->OnClubUpdated(club);
            });
    const auto handler = [self = engine::Ref<ClubSelectionPopup>(this)](ClubSelectionToggle* toggle)
    {
        if (ClubSelectionPopup* live = self.Get())
            live->OnClubSelected(toggle);
    };
    const auto catalogue = simulation::Club::InGameClubInfoList();
    const engine::Color first = simulation::Club::GetClubColorByIndex(0);
    for (std::size_t i = 0; i < _clubToggles.size(); ++i)
    {
        ClubSelectionToggle* toggle = _clubToggles[i].Get();
        if (toggle == nullptr)
            continue;
        // Toggles past the end of the catalogue keep the club they hold, but still get the handler
        // and the starting colour.
        if (i < catalogue.size())
            toggle->Init(catalogue[i]);
        toggle->OnClubSelected = handler;
        toggle->SetSelectionColor(first);
    }
    for (const auto& compare : _clubCompareToggles)
        if (ClubSelectionToggle* toggle = compare.Get())
        {
            // Comparison entries start without a club; UpdateCompareToggles gives them one from
            // the manager's list of names.
            toggle->Init(simulation::ClubInfo{});
            toggle->OnClubSelected = handler;
            toggle->SetSelectionColor(first);
        }
    FillBag();
    const data::User* user = SignedInUser();
    // A stored value above 0 opens the bag tab. A guest has no settings, so the matrix tab is
    // chosen.
    const bool bagTab = user != nullptr && user->Settings().IngameSettings().SelectedBag > 0;
    if (engine::Toggle* bagToggle = _customBagToggle.Get())
        bagToggle->SetInteractable(user != nullptr);
    SetActive(_customBagLoginGate, user == nullptr);
    if (engine::Toggle* bagToggle = _customBagToggle.Get())
        if (engine::SceneObject* label = bagToggle->Owner().FindChild("Label"))
            label->SetActive(user != nullptr);
    // The toggles are set without notification because OnCustomBagToggled is called directly
    // below; a notification would run the tab handler as well.
    if (engine::Toggle* bagToggle = _customBagToggle.Get())
        bagToggle->SetIsOnWithoutNotify(bagTab);
    if (engine::Toggle* matrix = _clubMatrixTabToggle.Get())
        matrix->SetIsOnWithoutNotify(!bagTab);
    // On the first Init _isInited is still false here, so the content is switched but the setting
    // is not written back: a stored 2 opens the bag tab and stays 2.
    OnCustomBagToggled(bagTab);
    _isInited = true;
}

void ClubSelectionPopup::FillBag()
{
    // Every slot is hidden first, so slots filled by an earlier call do not stay visible when the
    // bag has become smaller or the user has logged out.
    for (const auto& item : _userBagClubItems)
        if (accounts::UserClubSelectionItem* live = item.Get())
            live->Owner().SetActive(false);
    if (SignedInUser() == nullptr || _clubPopUpManager == nullptr)
        return;
    const std::vector<simulation::ClubInfo> clubs = _clubPopUpManager->BagClubs();
    SetActive(_userClubsContentPanel, !clubs.empty());
    SetActive(_userBagEmptyPanel, clubs.empty());
    const auto handler = [self = engine::Ref<ClubSelectionPopup>(this)](ClubSelectionToggle* toggle)
    {
        if (ClubSelectionPopup* live = self.Get())
            live->OnClubSelected(toggle);
    };
    // The shorter of the two lists sets the limit: 3 clubs in 10 slots show 3 items, while 12
    // clubs in 10 slots show the first 10.
    const std::size_t shown = std::min(clubs.size(), _userBagClubItems.size());
    for (std::size_t i = 0; i < shown; ++i)
        if (accounts::UserClubSelectionItem* item = _userBagClubItems[i].Get())
        {
            item->Init(clubs[i]);
            if (ClubSelectionToggle* toggle = item->ClubToggle())
            {
                toggle->OnClubSelected = handler;
                toggle->SetSelectionColor(simulation::Club::GetClubColorByIndex(0));
            }
            item->Owner().SetActive(true);
        }
}

// Switches between the matrix and bag contents and remembers the choice as 1 or 0. The choice is
// stored only after Init has finished and only for a signed-in user; a guest's switch changes the
// view alone.
void ClubSelectionPopup::OnCustomBagToggled(bool val)
{
    SetActive(_clubMatrixContent, !val);
    SetActive(_customBagContent, val);
    if (!_isInited)
        return;
    if (data::User* user = SignedInUser())
        user->Settings().IngameSettings().SelectedBag = val ? 1 : 0;
}

bool ClubSelectionPopup::IsPractice() const
{
    return _gameTypeModel != nullptr && _gameTypeModel->CurrentGameType() == Rules::Practice;
}

// Without a game type model the rules fall back to Practice, which lands in the default case. Show
// and Hide both ask at the time of the call, so the game type has to stay the same between them
// for Hide to turn off the panel that Show turned on.
engine::SceneObject* ClubSelectionPopup::ModePanel() const
{
    const Rules rules = _gameTypeModel != nullptr ? _gameTypeModel->CurrentGameType() : Rules::Practice;
    switch (rules)
    {
    case Rules::WedgeMatrix:
        return _wmPopupPanel.Get();
    case Rules::BagMapping:
        return _bmPopupPanel.Get();
    case Rules::SkillsAssessment:
        return _saPopupPanel.Get();
    default:
        return _popupPanel.Get();
    }
}

void ClubSelectionPopup::Show()
{
    if (engine::SceneObject* panel = ModePanel())
        panel->SetActive(true);
    // Repeated at each opening because in a multiplayer game the current player may have changed
    // since the last one.
    CheckBag();
    app::UIScreen::Show();
}

void ClubSelectionPopup::Hide()
{
    if (engine::SceneObject* panel = ModePanel())
        panel->SetActive(false);
    CheckBag();
    app::UIScreen::Hide();
}

void ClubSelectionPopup::OnEnable() { UpdateView(); }

// Moves the three special mode panels to the anchored position of the placeholder; _popupPanel is
// not moved. Without a placeholder or its RectTransform the panels stay where they are.
void ClubSelectionPopup::InitClubPopupPosition()
{
    const engine::SceneObject* place = _popupPanelPlace.Get();
    if (place == nullptr)
        return;
    const auto* anchor = place->GetComponent<engine::RectTransform>();
    for (const auto& panel : {_saPopupPanel, _bmPopupPanel, _wmPopupPanel})
        if (engine::SceneObject* live = panel.Get())
            if (auto* rect = live->GetComponent<engine::RectTransform>(); rect != nullptr && anchor != nullptr)
                rect->anchoredPosition = anchor->anchoredPosition;
}

// Falls back to the matrix tab when the bag may not be used. Without a game model, or with a
// single player, it is available. In a multiplayer game the current player's user key must equal
// the signed-in user's, so the turn of another player or of a guest gets the matrix only. Any
// other player type counts as not available.
void ClubSelectionPopup::CheckBag()
{
    bool available = false;
    if (_gameModel != nullptr)
    {
        if (_gameModel->GamePlayersType == simulation::GAME_TYPE::SINGLE_PLAYER)
            available = true;
        else if (_gameModel->GamePlayersType == simulation::GAME_TYPE::MULTI_PLAYER && _clubPopUpManager != nullptr)
        {
            const simulation::PLAYER* player = _clubPopUpManager->GetCurrentPlayer();
            const data::User* playerUser = player != nullptr ? player->PlayerUser() : nullptr;
            const data::User* signedIn = SignedInUser();
            available = playerUser != nullptr && signedIn != nullptr && playerUser->UserKey == signedIn->UserKey;
        }
    }
    else
        available = true;
    if (available)
        return;
    // Both tabs change silently because the switch is made by the explicit call at the end;
    // notifying would trigger the bag tab's listener too.
    if (engine::Toggle* matrix = _clubMatrixTabToggle.Get())
        matrix->SetIsOnWithoutNotify(true);
    if (engine::Toggle* bagTab = _customBagToggle.Get())
    {
        bagTab->SetIsOnWithoutNotify(false);
        if (engine::SceneObject* parent = bagTab->Owner().Parent())
            parent->SetActive(false);
    }
    if (_clubPopUpManager != nullptr)
        _clubPopUpManager->OnCustomBagToggled(false);
    else
        OnCustomBagToggled(false);
}

// OnEnable can arrive before Init, hence the guard. The comparison entries are updated before the
// colours because the colour pass asks the manager about each toggle's Club, which the entries
// receive in that step.
void ClubSelectionPopup::UpdateView()
{
    if (!_isInited)
        return;
    UpdateCompareButton();
    UpdateCompareToggles();
    UpdateTogglesColors();
}

// A comparison needs a Practice game, a highlighted club that has been hit, and a free place: with
// ClubCompareIdx equal to MaxCompareClubs the button is disabled.
bool ClubSelectionPopup::CanCompare() const
{
    const ClubSelectionToggle* highlighted = _currentSelectedToggle.Get();
    return IsPractice() && highlighted != nullptr && _clubPopUpManager != nullptr &&
           _clubPopUpManager->WasClubUsed(highlighted->Club) &&
           _clubPopUpManager->ClubCompareIdx() < ClubPopUpManager::MaxCompareClubs;
}

void ClubSelectionPopup::UpdateCompareButton()
{
    if (engine::Button* compare = _compareButton.Get())
        compare->SetInteractable(CanCompare());
}

void ClubSelectionPopup::OnClubCompareButtonClick()
{
    const ClubSelectionToggle* highlighted = _currentSelectedToggle.Get();
    if (highlighted == nullptr || !IsPractice() || _clubPopUpManager == nullptr)
        return;
    _clubPopUpManager->OnClubCompareButtonClick(highlighted->Club.ClubName.value_or(""));
    // Refreshes at once, so the entries and the state of the compare button reflect the manager's
    // data after the click.
    UpdateView();
}

// Pairs entry k with the manager's name k and blanks the entries beyond the list. Without a
// manager the list counts as empty, so all of them are blanked.
void ClubSelectionPopup::UpdateCompareToggles()
{
    const std::vector<std::string> empty;
    const std::vector<std::string>& names =
        _clubPopUpManager != nullptr ? _clubPopUpManager->CompareClubNames() : empty;
    for (std::size_t k = 0; k < _clubCompareToggles.size(); ++k)
    {
        ClubSelectionToggle* toggle = _clubCompareToggles[k].Get();
        if (toggle == nullptr)
            continue;
        if (k >= names.size())
        {
            toggle->EnableCompareButton(false, simulation::ClubInfo{});
            continue;
        }
        // Counts the name among entries 0 to k. For the names A, B, A the counts are 1, 1 and 2,
        // which gives A#2, B#2 and A#3.
        const std::string& name = names[k];
        // The club itself counts as the first, so its first comparison is #2.
        const auto same = std::count(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(k) + 1, name);
        simulation::ClubInfo club = simulation::Club::GetClubInfoByName(name);
        club.ClubName = name + "#" + std::to_string(1 + same);
        toggle->EnableCompareButton(true, club);
    }
}

// Gives the highlighted club its tracer colour and lends that colour to the toggles that have none
// of their own. Without a highlight only the last step, clearing outdated used marks, is done.
void ClubSelectionPopup::UpdateTogglesColors()
{
    if (_clubPopUpManager == nullptr)
        return;
    if (ClubSelectionToggle* highlighted = _currentSelectedToggle.Get())
    {
        const int index =
            simulation::Club::GetAdaptedColorIndex(_clubPopUpManager->GetClubTracerColorIndex(highlighted->Club));
        const engine::Color color = simulation::Club::GetClubColorByIndex(index);
        // Once a club has been hit its toggle keeps this colour: FixColors sets IsFixed, and the
        // pass below leaves fixed toggles alone.
        if (_clubPopUpManager->WasClubUsed(highlighted->Club))
            highlighted->FixColors(color);
        ForEveryToggle(
            [color](ClubSelectionToggle& toggle)
            {
                if (!toggle.IsFixed)
                    toggle.SetSelectionColor(color);
            });
    }
    // A toggle marked as used loses its mark when the manager no longer counts its club as hit,
    // for example after a hit list was emptied.
    ForEveryToggle(
        [this](ClubSelectionToggle& toggle)
        {
            if (toggle.IsUsed && !_clubPopUpManager->WasClubUsed(toggle.Club))
                toggle.UnuseClub();
        });
}

// Moves the highlight to the toggle of the model's current club. Catalogue toggles come first,
// then bag toggles, then comparison entries. A club found in none of them leaves the highlight as
// it was.
void ClubSelectionPopup::OnClubUpdated(const simulation::ClubInfo& club)
{
    // Runs before the highlight moves, so it is the previously highlighted toggle that gets its
    // colour fixed here if its club has been hit.
    UpdateView();
    if (IsEmptyClub(club) || club == simulation::Club::UndefinedClubInfo())
    {
        // SelectButton also reports to the toggle group, so the group forgets this toggle as its
        // active one.
        if (ClubSelectionToggle* highlighted = _currentSelectedToggle.Get())
            highlighted->SelectButton(false);
        _currentSelectedToggle.Reset();
        return;
    }
    const auto find = [&club](const std::vector<engine::Ref<ClubSelectionToggle>>& list) -> ClubSelectionToggle*
    {
        for (const auto& toggle : list)
            if (ClubSelectionToggle* live = toggle.Get(); live != nullptr && live->Club == club)
                return live;
        return nullptr;
    };
    ClubSelectionToggle* found = find(_clubToggles);
    if (found == nullptr)
    {
        // The comparison match is applied straight away, but the bag is still searched; a bag
        // match then takes over the highlight.
        if (ClubSelectionToggle* compare = find(_clubCompareToggles))
        {
            _currentSelectedToggle = compare;
            compare->SelectButton(true);
        }
        found = find(BagToggles());
        if (found == nullptr)
            return;
    }
    _currentSelectedToggle = found;
    // The previous toggle is not turned off here: if both share a toggle group, the group does
    // that from within SelectButton.
    found->SelectButton(true);
}

// Receives the clicked toggle, or null when the clicked toggle was already on. Null is passed on
// as the undefined club, which on its return through OnClubUpdated clears the highlight.
void ClubSelectionPopup::OnClubSelected(ClubSelectionToggle* toggle)
{
    // This also covers a null toggle while nothing is highlighted, so the undefined club is not
    // announced needlessly.
    if (toggle == _currentSelectedToggle.Get())
        return;
    UpdateCompareButton();
    if (!OnClubSelectedEvent)
        return;
    OnClubSelectedEvent(toggle != nullptr ? toggle->Club : simulation::Club::UndefinedClubInfo());
}

// Returns the toggles to their starting look without raising OnClubSelectedEvent. UnfixColors
// leaves IsUsed set; the next UpdateTogglesColors clears it once the manager no longer reports the
// club as hit.
void ClubSelectionPopup::ResetToNewSession()
{
    for (const auto& toggle : _clubToggles)
        if (ClubSelectionToggle* live = toggle.Get())
        {
            live->UnfixColors();
            live->UnSelectButton();
        }
    for (const auto& toggle : _clubCompareToggles)
        if (ClubSelectionToggle* live = toggle.Get())
        {
            live->UnfixColors();
            // Comparison entries are also emptied and disabled, since they refer to clubs hit in
            // the session that has ended.
            live->EnableCompareButton(false, simulation::ClubInfo{});
        }
    for (const auto& toggle : BagToggles())
        if (ClubSelectionToggle* live = toggle.Get())
        {
            live->UnfixColors();
            live->UnSelectButton();
        }
    _currentSelectedToggle.Reset();
}

void ClubSelectionPopup::OnDestroy()
{
    // The club model's handler holds only a weak reference to the popup and does nothing once the
    // popup is gone; it is not removed here because at the end of the scene the model may be gone
    // first.
    _clubModel = nullptr;
    _clubUpdatedHandle = 0;
}

void ClubSelectionPopup::RemapReferences(const engine::CloneMap& map)
{
    UIScreen::RemapReferences(map);
    for (auto* ref :
         {&_popupPanel, &_saPopupPanel, &_bmPopupPanel, &_wmPopupPanel, &_popupPanelPlace, &_clubMatrixContent,
          &_customBagContent, &_userClubsContentPanel, &_userBagEmptyPanel, &_customBagLoginGate})
        *ref = map.Remap(*ref);
    _compareButton = map.Remap(_compareButton);
    for (auto* list : {&_clubToggles, &_clubCompareToggles})
        for (auto& toggle : *list)
            toggle = map.Remap(toggle);
    for (auto& item : _userBagClubItems)
        item = map.Remap(item);
    _clubMatrixTabToggle = map.Remap(_clubMatrixTabToggle);
    _customBagToggle = map.Remap(_customBagToggle);
    _currentSelectedToggle = map.Remap(_currentSelectedToggle);
    // The subscription and the listeners belong to the popup that was cloned. With the handle at 0
    // the clone's Init does not remove the original's subscription, and with _wired false it
    // attaches listeners to its own buttons.
    _clubUpdatedHandle = 0;
    _wired = false;
}

} // namespace hud
