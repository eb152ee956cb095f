#include "games/challenges/setup/ChallengePlayersSelectionView.h"

#include "data/User.h"

namespace games::challenges
{

void ChallengePlayersSelectionView::Setup(simulation::GameModel* gameModel) { _gameModel = gameModel; }
std::vector<ChallengePlayer> ChallengePlayersSelectionView::GetPlayerList() const { return {}; }
std::string ChallengePlayersSelectionView::GetUserShortName(const std::string& name) { return name; }
std::string ChallengePlayersSelectionView::GetGuestShortName(const std::string& name) { return name; }
std::string ChallengePlayersSelectionView::GetUserString(const data::User& user) { return user.NickName; }
data::User* ChallengePlayersSelectionView::SelectedUser(int) const { return nullptr; }
data::User* ChallengePlayersSelectionView::OptionUser(int, int) const { return nullptr; }
void ChallengePlayersSelectionView::OnDropdownValueChanged(int, int) {}
void ChallengePlayersSelectionView::Start() {}
void ChallengePlayersSelectionView::OnEnable() {}
void ChallengePlayersSelectionView::RemapReferences(const engine::CloneMap&) {}
void ChallengePlayersSelectionView::Initialise() {}
void ChallengePlayersSelectionView::FillDropdowns() {}
void ChallengePlayersSelectionView::BlockDropdowns(int) {}
void ChallengePlayersSelectionView::UpdateDropdownValues(int) {}
engine::Routine ChallengePlayersSelectionView::CheckNextButton() { co_return; }
std::string ChallengePlayersSelectionView::GuestName(int) const { return {}; }
std::string ChallengePlayersSelectionView::ColorKey(const data::User&) const { return {}; }
void ChallengePlayersSelectionView::AppendUserOption(int, data::User&) {}

} // namespace games::challenges
