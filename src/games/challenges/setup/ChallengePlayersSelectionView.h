#pragma once

#include "engine/assets/Sprite.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "games/challenges/ChallengePlayer.h"
#include "games/challenges/ChallengeUserColorSequence.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app
{
class ModifiedDropdown;
}

namespace data
{
class User;
}

namespace simulation
{
class GameModel;
}

namespace games::challenges
{

class CommonChallengeButtonsState;

/// The player slots of a multi-player challenge setup: each slot offers "not selected", its own
/// guest and every signed-in user of the device (the master and its profiles). A user sits in at
/// most one slot; slots fill from the top, and only the first empty slot after the filled ones
/// may be used. Users are told apart by their record, never by their shown name, so profiles
/// whose nicknames differ only in case stay distinct. Main thread only.
class ChallengePlayersSelectionView final : public engine::Cloneable<ChallengePlayersSelectionView>
{
  public:
    /// Option positions of every slot.
    static constexpr int NotSelectedOption = 0;
    static constexpr int GuestOption = 1;
    static constexpr int FirstUserOption = 2;

    std::vector<engine::Ref<app::ModifiedDropdown>> _playerDropdowns;
    std::shared_ptr<engine::Sprite> _playerColorSprite;
    engine::Ref<CommonChallengeButtonsState> _buttonsState;

    void Setup(simulation::GameModel* gameModel);
    /// The players of the filled slots, in slot order; handedness is set on the next page.
    [[nodiscard]] std::vector<ChallengePlayer> GetPlayerList() const;

    /// First letter, then the first letter of the second word, else the last letter.
    [[nodiscard]] static std::string GetUserShortName(const std::string& name);
    /// The last character: the guest's slot number.
    [[nodiscard]] static std::string GetGuestShortName(const std::string& name);
    /// A user's shown name: the nickname in upper case.
    [[nodiscard]] static std::string GetUserString(const data::User& user);

    /// The user in a slot, or null (guest or empty slot).
    [[nodiscard]] data::User* SelectedUser(int slot) const;
    /// The user of option `option` of a slot, or null for "not selected" and the guest.
    [[nodiscard]] data::User* OptionUser(int slot, int option) const;

    void OnDropdownValueChanged(int slot, int value);

  protected:
    void Start() override;
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    /// Per slot: the user behind each option (null for "not selected" and the guest).
    using OptionUsers = std::vector<data::User*>;

    void Initialise();
    void FillDropdowns();
    void BlockDropdowns(int startIndex);
    void UpdateDropdownValues(int slot);
    engine::Routine CheckNextButton();
    [[nodiscard]] std::string GuestName(int slot) const;
    [[nodiscard]] std::string ColorKey(const data::User& user) const;
    void AppendUserOption(int slot, data::User& user);

    std::optional<ChallengeUserColorSequence> _userColors;
    std::vector<data::User*> _unselectedUsers;
    std::map<int, data::User*> _selectedUsers;
    std::vector<OptionUsers> _optionUsers;
    simulation::GameModel* _gameModel = nullptr;
    bool _started = false;
};

} // namespace games::challenges
