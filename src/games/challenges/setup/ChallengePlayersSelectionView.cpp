/*
 * Runs the page where the players of a challenge are picked, one dropdown per slot. A dropdown
 * change enters OnDropdownValueChanged, which first opens or closes slots so that they fill from
 * the top, then moves users between the free list and the slots and brings the other dropdowns in
 * line. A dropdown's options and its slot's entry in _optionUsers run in parallel, so an option is
 * added to or removed from both together. Changes count only once Start has run, and GetPlayerList
 * reads the result from the dropdowns and _selectedUsers.
 */
#include "games/challenges/setup/ChallengePlayersSelectionView.h"

#include "accounts/ColorSettings.h"
#include "accounts/FriendManager.h"
#include "accounts/LoginManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/screens/ModifiedDropdown.h"
#include "app/settings/UserSettings.h"
#include "data/User.h"
#include "engine/routine/Waits.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "games/challenges/setup/CommonChallengeButtonsState.h"
#include "simulation/game/models/GameModel.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace games::challenges
{

namespace
{

// Fades the whole dropdown of a closed slot, whereas the next value dims only the caption of a
// slot that has no player yet.
constexpr float kBlockedAlpha = 0.5f;
constexpr float kEmptyCaptionAlpha = 0.7f;

// Bytes of 0x80 and above pass unchanged, which keeps multi-byte UTF-8 characters whole: "josé"
// becomes "JOSé". The lambda takes unsigned char because std::toupper is undefined for negative
// values other than EOF.
std::string AsciiUpper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c)
                   { return c < 0x80 ? static_cast<char>(std::toupper(c)) : static_cast<char>(c); });
    return text;
}

/// Byte length of the UTF-8 character starting at `text[at]`.
std::size_t CharLength(std::string_view text, std::size_t at)
{
    // Starts at one, so the caller gets a byte even when the text begins in the middle of a
    // character.
    std::size_t length = 1;
    // UTF-8 continuation bytes have 10 as their top two bits, which the mask tests. For "é",
    // stored as C3 A9, the second byte matches and the length is 2.
    while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

std::string FirstChar(std::string_view text)
{
    return text.empty() ? std::string() : std::string(text.substr(0, CharLength(text, 0)));
}

std::string LastChar(std::string_view text)
{
    if (text.empty())
        return {};
    // Steps back over continuation bytes to the lead byte: in "Zoé", four bytes long, it goes from
    // index 3 to 2 and returns both bytes of the "é". Index 0 ends the walk even in malformed
    // text.
    std::size_t at = text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    return std::string(text.substr(at));
}

accounts::ColorSettings PaletteOrFallback()
{
    // A palette that loads without profile colours is treated like one that did not load, so the
    // caller gets at least one colour either way.
    if (std::optional<accounts::ColorSettings> loaded = accounts::ColorSettings::Load();
        loaded && !loaded->ProfileColors.empty())
        return *loaded;
    // Without the palette every player shares the offline colour rather than having none.
    accounts::ColorSettings fallback;
    fallback.ProfileColors = {accounts::ColorSettings::OfflineColor};
    return fallback;
}

/// The master and then its profiles when a master is signed in; nobody otherwise.
std::vector<data::User*> DeviceUsers()
{
    std::vector<data::User*> users;
    data::User* master = accounts::LoginManager::IsUserLoggedIn() ? accounts::LoginManager::MasterUser() : nullptr;
    if (master == nullptr)
        return users;
    users.push_back(master);
    // Empty entries and users already taken, the master included, are skipped, so each record
    // appears once. The returned pointers do not own the users.
    for (const std::shared_ptr<data::User>& friendUser : accounts::FriendManager::FriendList())
        if (friendUser && std::find(users.begin(), users.end(), friendUser.get()) == users.end())
            users.push_back(friendUser.get());
    return users;
}

void SetCaptionAlpha(app::ModifiedDropdown& dropdown, float alpha)
{
    // The colour is replaced outright, so the caption turns white whatever it was before; a
    // dropdown without a caption is left alone.
    if (engine::Text* caption = dropdown.captionText.Get())
        caption->color = engine::Color{1.0f, 1.0f, 1.0f, alpha};
}

void DrawAt(app::ModifiedDropdown& dropdown, float alpha)
{
    // The group is added on first use and found again on later calls, so a dropdown need not bring
    // one.
    engine::CanvasGroup* group = dropdown.Owner().GetComponent<engine::CanvasGroup>();
    if (group == nullptr)
        group = dropdown.Owner().AddComponent<engine::CanvasGroup>();
    group->alpha = alpha;
}

} // namespace

// Keeps a plain pointer, so the model must outlive its use here. CheckNextButton reads it and
// leaves the button alone while it is null.
void ChallengePlayersSelectionView::Setup(simulation::GameModel* gameModel) { _gameModel = gameModel; }

// The listeners are attached first, but _started is still false, so a change raised while
// Initialise fills the lists is ignored.
void ChallengePlayersSelectionView::Start()
{
    // Each listener captures its slot by value, because the event passes on only the new option.
    for (int slot = 0; slot < static_cast<int>(_playerDropdowns.size()); ++slot)
        if (app::ModifiedDropdown* dropdown = _playerDropdowns[static_cast<std::size_t>(slot)].Get())
            dropdown->onValueChanged.AddListener([this, slot](int value) { OnDropdownValueChanged(slot, value); });
    Initialise();
}

// A change made while the view is hidden starts no check, so the button is brought up to date here
// when the view is shown.
void ChallengePlayersSelectionView::OnEnable()
{
    if (Owner().ActiveInHierarchy())
        StartRoutine(CheckNextButton());
}

void ChallengePlayersSelectionView::Initialise()
{
    // The palette has to be in place before FillDropdowns, which sets and reads colours through
    // _userColors.
    _userColors.emplace(PaletteOrFallback());
    FillDropdowns();
    // Set before the call below, which would otherwise return at once. That call closes every slot
    // but the first by way of BlockDropdowns(1).
    _started = true;
    OnDropdownValueChanged(0, NotSelectedOption);
}

// Slots count from zero and names from one, so slot 2 gets the localized word followed by 3. The
// same text is the guest's key in _userColors.
std::string ChallengePlayersSelectionView::GuestName(int slot) const
{
    return app::LocalizationManager::GetLocalizedString("ChallengesMisc_Guest") + std::to_string(slot + 1);
}

// Without an account id the key is the address of the user's record, which tells records apart but
// holds only while that record exists. FillDropdowns and AppendUserOption both go through this
// method, so they meet on the same colour.
std::string ChallengePlayersSelectionView::ColorKey(const data::User& user) const
{
    // Keyed by the account, so that two nicknames differing only in case keep their own colours;
    // the leading control character keeps user keys apart from guest names.
    return "\x1f" + (user.MorvaneId.empty() ? std::to_string(reinterpret_cast<std::uintptr_t>(&user)) : user.MorvaneId);
}

std::string ChallengePlayersSelectionView::GetUserString(const data::User& user) { return AsciiUpper(user.NickName); }

// Adds the option and its user as a pair, so that both lists keep the same length and order.
// _userColors must be filled and _optionUsers sized beforehand; for a missing dropdown neither
// list is touched.
void ChallengePlayersSelectionView::AppendUserOption(int slot, data::User& user)
{
    app::ModifiedDropdown* dropdown = _playerDropdowns[static_cast<std::size_t>(slot)].Get();
    if (dropdown == nullptr)
        return;
    dropdown->AddOptions({app::ModifiedDropdown::OptionData(GetUserString(user), _playerColorSprite,
                                                            _userColors->GetUserColor(ColorKey(user)))});
    _optionUsers[static_cast<std::size_t>(slot)].push_back(&user);
}

void ChallengePlayersSelectionView::FillDropdowns()
{
    // Everyone starts out free, and any earlier assignment to a slot is forgotten.
    _unselectedUsers = DeviceUsers();
    _selectedUsers.clear();
    // The colours come from the master's settings. They are stored before any option is built,
    // because AppendUserOption looks them up by the same key.
    if (data::User* master = accounts::LoginManager::MasterUser(); master != nullptr && !_unselectedUsers.empty())
        for (data::User* user : _unselectedUsers)
            _userColors->SetUserWithColor(ColorKey(*user),
                                          master->Settings().GetUserColor(std::string_view(user->MorvaneId)));

    // One entry per slot, including slots whose dropdown is missing, so that a slot number indexes
    // both vectors.
    _optionUsers.assign(_playerDropdowns.size(), {});
    for (int slot = 0; slot < static_cast<int>(_playerDropdowns.size()); ++slot)
    {
        app::ModifiedDropdown* dropdown = _playerDropdowns[static_cast<std::size_t>(slot)].Get();
        if (dropdown == nullptr)
            continue;
        dropdown->ClearOptions();
        SetCaptionAlpha(*dropdown, kEmptyCaptionAlpha);
        const std::string guest = GuestName(slot);
        dropdown->AddOptions(
            {app::ModifiedDropdown::OptionData(
                 app::LocalizationManager::GetLocalizedString("ChallengesMisc_PlayerNotSelected"), nullptr,
                 engine::Color{0.0f, 0.0f, 0.0f, 0.0f}),
             app::ModifiedDropdown::OptionData(guest, _playerColorSprite, _userColors->GetUserColor(guest))});
        // The two nulls stand for "not selected" and the guest, which puts the first user at index
        // 2, the same position as in the dropdown.
        _optionUsers[static_cast<std::size_t>(slot)] = {nullptr, nullptr};
        for (data::User* user : _unselectedUsers)
            AppendUserOption(slot, *user);
    }
}

// Slots are opened or closed before this slot's user is changed. Closing a filled slot raises a
// nested change that frees its user, so by the time UpdateDropdownValues runs here, those users
// are back in the free list.
void ChallengePlayersSelectionView::OnDropdownValueChanged(int slot, int value)
{
    if (!_started || slot < 0 || slot >= static_cast<int>(_playerDropdowns.size()))
        return;
    app::ModifiedDropdown* dropdown = _playerDropdowns[static_cast<std::size_t>(slot)].Get();
    if (dropdown == nullptr)
        return;
    if (value != NotSelectedOption)
    {
        SetCaptionAlpha(*dropdown, 1.0f);
        // Everything up to the first empty slot stays open. With four slots and only slot 0
        // filled, slot 1 is the first empty one, so BlockDropdowns(2) closes slots 2 and 3. When
        // no slot is empty, nothing needs closing.
        for (int other = 0; other < static_cast<int>(_playerDropdowns.size()); ++other)
        {
            const app::ModifiedDropdown* candidate = _playerDropdowns[static_cast<std::size_t>(other)].Get();
            if (candidate != nullptr && candidate->Value() == NotSelectedOption)
            {
                BlockDropdowns(other + 1);
                break;
            }
        }
    }
    else
    {
        SetCaptionAlpha(*dropdown, kEmptyCaptionAlpha);
        // Emptying a slot also empties those after it, which keeps the filled slots together at
        // the top: clearing slot 1 of four resets slots 2 and 3.
        BlockDropdowns(slot + 1);
    }
    UpdateDropdownValues(slot);
    if (Owner().ActiveInHierarchy())
        StartRoutine(CheckNextButton());
}

// Closes the slots from startIndex on and opens those before it. It starts at the last slot, so
// when a reset slot's nested change calls this method again, the slots after it are already empty.
void ChallengePlayersSelectionView::BlockDropdowns(int startIndex)
{
    for (int slot = static_cast<int>(_playerDropdowns.size()) - 1; slot >= 0; --slot)
    {
        app::ModifiedDropdown* dropdown = _playerDropdowns[static_cast<std::size_t>(slot)].Get();
        if (dropdown == nullptr)
            continue;
        if (slot >= startIndex)
        {
            // Raises the slot's own change when it held a player, which frees its user.
            dropdown->SetValue(NotSelectedOption);
            // Has to follow the reset: the nested change runs BlockDropdowns(slot + 1), which
            // makes this very slot interactive again and draws it at full alpha.
            dropdown->ChangeInteractivity(false);
            DrawAt(*dropdown, kBlockedAlpha);
        }
        else
        {
            dropdown->ChangeInteractivity(true);
            DrawAt(*dropdown, 1.0f);
        }
    }
}

// Out-of-range slots and options also give null, so the result does not tell them from the fixed
// options.
data::User* ChallengePlayersSelectionView::OptionUser(int slot, int option) const
{
    if (slot < 0 || slot >= static_cast<int>(_optionUsers.size()) || option < 0)
        return nullptr;
    const OptionUsers& users = _optionUsers[static_cast<std::size_t>(slot)];
    return option < static_cast<int>(users.size()) ? users[static_cast<std::size_t>(option)] : nullptr;
}

data::User* ChallengePlayersSelectionView::SelectedUser(int slot) const
{
    const auto found = _selectedUsers.find(slot);
    return found != _selectedUsers.end() ? found->second : nullptr;
}

// A user picked here disappears from the other lists, and the one released returns at their end,
// while this slot's own list stays as it is. The slot's dropdown must exist; the caller has
// checked that.
void ChallengePlayersSelectionView::UpdateDropdownValues(int slot)
{
    const app::ModifiedDropdown* changed = _playerDropdowns[static_cast<std::size_t>(slot)].Get();
    const int value = changed->Value();
    // The option's own user, never a look-up by the shown text: profiles whose nicknames differ
    // only in case show the same text.
    data::User* chosen = OptionUser(slot, value);
    // A user who is not free is accepted only if this slot already holds them. One held by another
    // slot counts as no user, which keeps a user in at most one slot.
    if (chosen != nullptr &&
        std::find(_unselectedUsers.begin(), _unselectedUsers.end(), chosen) == _unselectedUsers.end())
        chosen = chosen == SelectedUser(slot) ? chosen : nullptr;
    data::User* previous = SelectedUser(slot);
    // Picking the same user again changes nothing. Two nulls do not return here, so a move from
    // empty to guest still runs the loop below.
    if (previous != nullptr && previous == chosen)
        return;

    _selectedUsers.erase(slot);
    if (chosen != nullptr)
    {
        std::erase(_unselectedUsers, chosen);
        _selectedUsers[slot] = chosen;
    }
    if (previous != nullptr)
        _unselectedUsers.push_back(previous);

    for (int other = 0; other < static_cast<int>(_playerDropdowns.size()); ++other)
    {
        app::ModifiedDropdown* dropdown = _playerDropdowns[static_cast<std::size_t>(other)].Get();
        if (other == slot || dropdown == nullptr)
            continue;
        OptionUsers& users = _optionUsers[static_cast<std::size_t>(other)];
        if (chosen != nullptr)
        {
            const auto at = std::find(users.begin(), users.end(), chosen);
            if (at != users.end())
            {
                // The index serves both lists, and the selected value is read before the options
                // shrink. With A, B and C at 2, 3 and 4 and B chosen, removing A takes out index
                // 2, and the choice moves from 3 to 2.
                const int removed = static_cast<int>(at - users.begin());
                const int selected = dropdown->Value();
                users.erase(at);
                dropdown->options.erase(dropdown->options.begin() + removed);
                // The slot keeps its choice at the choice's new position.
                if (selected > removed)
                    dropdown->SetValueWithoutNotify(selected - 1);
                dropdown->RefreshShownValue();
            }
        }
        // Adds the free users this list lacks, such as the one just released. A user held by
        // another slot is not in the free list and so is not offered.
        for (data::User* user : _unselectedUsers)
            if (std::find(users.begin(), users.end(), user) == users.end())
                AppendUserOption(other, *user);
    }
}

// Waiting for the end of the frame lets a chain of nested changes finish first. Several checks may
// be pending in one frame; each counts afresh from the dropdowns, so they agree.
engine::Routine ChallengePlayersSelectionView::CheckNextButton()
{
    co_await engine::WaitForEndOfFrame();
    if (_gameModel == nullptr || _gameModel->GamePlayersType != simulation::GAME_TYPE::MULTI_PLAYER)
        co_return;
    // Guests count as well as users, since their option is 1. One filled slot is not enough; two
    // enable the button.
    const auto filled = std::count_if(_playerDropdowns.begin(), _playerDropdowns.end(),
                                      [](const engine::Ref<app::ModifiedDropdown>& dropdown)
                                      { return dropdown.Get() != nullptr && dropdown.Get()->Value() > 0; });
    if (CommonChallengeButtonsState* buttons = _buttonsState.Get())
        buttons->EnableNextButton(filled > 1);
}

std::vector<ChallengePlayer> ChallengePlayersSelectionView::GetPlayerList() const
{
    std::vector<ChallengePlayer> players;
    for (int slot = 0; slot < static_cast<int>(_playerDropdowns.size()); ++slot)
    {
        const app::ModifiedDropdown* dropdown = _playerDropdowns[static_cast<std::size_t>(slot)].Get();
        // The upper bound keeps the index used below within the options, should the value point
        // past the last one.
        if (dropdown == nullptr || dropdown->Value() <= NotSelectedOption ||
            dropdown->Value() >= static_cast<int>(dropdown->options.size()))
            continue;
        const app::ModifiedDropdown::OptionData& option =
            dropdown->options[static_cast<std::size_t>(dropdown->Value())];
        ChallengePlayer player;
        // The name is the option's shown text, so a user's nickname arrives in upper case.
        player.PlayerName = option.m_Text;
        player.PlayerColor = option.m_Image_Color;
        player.PlayerUser = SelectedUser(slot);
        player.ShortName =
            player.PlayerUser != nullptr ? GetUserShortName(player.PlayerName) : GetGuestShortName(player.PlayerName);
        players.push_back(std::move(player));
    }
    return players;
}

// "JOHN SMITH" gives "JS", "JOHN" gives "JN", and the one-letter name "X" gives "XX".
std::string ChallengePlayersSelectionView::GetUserShortName(const std::string& name)
{
    if (name.empty())
        return {};
    const std::string first = FirstChar(name);
    if (const std::size_t blank = name.find(' '); blank != std::string::npos)
    {
        const std::string_view rest = std::string_view(name).substr(blank + 1);
        const std::string_view word = rest.substr(0, rest.find(' '));
        // Two blanks in a row make the word empty: "ANNA  LEE" falls through to the last character
        // and gives "AE".
        if (!word.empty())
            return first + FirstChar(word);
    }
    return first + LastChar(name);
}

// Works on the text built by GuestName: slot 2, whose name ends in 3, gives "3".
std::string ChallengePlayersSelectionView::GetGuestShortName(const std::string& name) { return LastChar(name); }

// A clone's references must lead to its own controls. The user and option tables describe the
// source's dropdowns, so they are dropped, and _started stays false until Initialise rebuilds
// them.
void ChallengePlayersSelectionView::RemapReferences(const engine::CloneMap& map)
{
    for (engine::Ref<app::ModifiedDropdown>& dropdown : _playerDropdowns)
        dropdown = map.Remap(dropdown);
    _buttonsState = map.Remap(_buttonsState);
    _userColors.reset();
    _unselectedUsers.clear();
    _selectedUsers.clear();
    _optionUsers.clear();
    _started = false;
}

} // namespace games::challenges
