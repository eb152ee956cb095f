/*
 * Tests the player page of a multi-player setup, where six dropdown slots share one pool of users.
 * A slot offers a prompt, its own guest and the users not placed in another slot, so a change in
 * one slot alters the options of the rest. Option numbers are therefore positions at the moment of
 * the change, and the tests identify users by pointer instead of by text. The fixture signs in,
 * opens the page and returns its view; the short-name rules at the end need no page.
 */
#include "app/settings/UserSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "games/challenges/setup/ChallengeSetupTestSupport.h"
#include "games/challenges/setup/CommonChallengeButtonsState.h"

#include <utility>

namespace games::challenges::test
{

namespace
{

using simulation::GAME_RULES_TYPE;
using View = ChallengePlayersSelectionView;

// Keeps the order of the options, so a comparison also checks the position that SetValue selects
// by.
std::vector<std::string> Texts(const app::ModifiedDropdown& dropdown)
{
    std::vector<std::string> texts;
    for (const auto& option : dropdown.options)
        texts.push_back(option.m_Text);
    return texts;
}

} // namespace

/// The player page of a multi-player setup with master "ann" and the profiles given.
class PlayerSlotsTest : public ChallengeSetupTest
{
  protected:
    // Signs in ann as the master with the given profiles and goes straight to the player page. Ann
    // is not part of the argument but comes first in users, so users[1] is the first profile
    // passed in.
    View& OpenSlots(std::vector<std::shared_ptr<data::User>> profiles = {})
    {
        users = {MakeUser("ann", "id-ann")};
        for (auto& profile : profiles)
            users.push_back(profile);
        SignIn(users.front(), profiles);
        Open(GAME_RULES_TYPE::ClosestToPin);
        options->DoMPGameOptions();
        Step();
        return *options->PlayerSelection();
    }

    /// Each slot's value and whether it can be used.
    [[nodiscard]] std::vector<std::pair<int, bool>> SlotStates() const
    {
        std::vector<std::pair<int, bool>> states;
        for (int slot = 0; slot < ChallengeOptions::MaxPlayersNumber; ++slot)
            states.emplace_back(Slot(slot).Value(), Slot(slot).Interactable());
        return states;
    }

    // Shared ownership keeps the profiles alive for the whole test, since the view's answers are
    // compared with their raw pointers.
    std::vector<std::shared_ptr<data::User>> users;
};

TEST_F(PlayerSlotsTest, NobodySignedInOffersEachSlotOnlyItsOwnGuest)
{
    Open(GAME_RULES_TYPE::LongDrive);
    options->DoMPGameOptions();
    Step();
    for (int slot = 0; slot < ChallengeOptions::MaxPlayersNumber; ++slot)
        EXPECT_EQ(Texts(Slot(slot)), (std::vector<std::string>{"Select Player", "Guest " + std::to_string(slot + 1)}));
    EXPECT_NE(Slot(0).options[1].m_Image_Color, Slot(1).options[1].m_Image_Color) << "each guest has its own colour";
    // Option 0 is the prompt, not a player, so it carries no image.
    EXPECT_EQ(Slot(0).options[0].m_Image, nullptr);

    Choose(0, View::GuestOption);
    Choose(1, View::GuestOption);
    const std::vector<ChallengePlayer> players = options->PlayerSelection()->GetPlayerList();
    // Only filled slots become players: two of the six here. The size is asserted because the
    // second entry is indexed next.
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[1].PlayerName, "Guest 2");
    EXPECT_EQ(players[1].ShortName, "2");
    EXPECT_TRUE(players[1].IsGuest());
    EXPECT_EQ(players[1].PlayerColor, Slot(1).options[1].m_Image_Color);
}

/// Slot changes in order, then every slot's value and usability.
struct SlotCase
{
    const char* name;
    // Pairs of a slot, counted from 0, and the option to set. Option 0 is the prompt and empties
    // the slot.
    std::vector<std::pair<int, int>> changes;
    // One pair per slot, so six in every case.
    std::vector<std::pair<int, bool>> expected;
};

class PlayerSlotRulesTest : public PlayerSlotsTest, public ::testing::WithParamInterface<SlotCase>
{
};

TEST_P(PlayerSlotRulesTest, SlotsFillFromTheTopAndOnlyTheFirstEmptyOneIsUsable)
{
    View& view = OpenSlots({MakeUser("bo", "id-bo"), MakeUser("cy", "id-cy")});
    // The order matters: each change can move the users' positions in the other slots and so alter
    // what the next option number means.
    for (const auto& [slot, value] : GetParam().changes)
        Slot(slot).SetValue(value);
    EXPECT_EQ(SlotStates(), GetParam().expected);
    // Whatever happened, every user is either in one slot or offered by every slot.
    for (const auto& user : users)
    {
        int placed = 0;
        int offeredBy = 0;
        for (int slot = 0; slot < ChallengeOptions::MaxPlayersNumber; ++slot)
        {
            placed += view.SelectedUser(slot) == user.get() ? 1 : 0;
            for (int option = 0; option < static_cast<int>(Slot(slot).options.size()); ++option)
                offeredBy += view.OptionUser(slot, option) == user.get() ? 1 : 0;
        }
        EXPECT_LE(placed, 1) << user->NickName;
        // A placed user stays an option in their own slot, hence 1. An unplaced user must be
        // offered by all six, the locked ones included.
        EXPECT_EQ(offeredBy, placed == 1 ? 1 : ChallengeOptions::MaxPlayersNumber) << user->NickName;
    }
    // The generated test names carry just an index, so a failure also reports the case's
    // description.
    if (HasFailure())
        ADD_FAILURE() << GetParam().name;
}

// Short forms that keep the table readable. U is the first user a slot offers at that moment, not
// a fixed person: setting it in slots 0, 1 and 2 in turn places ann, bo and cy.
constexpr int G = View::GuestOption;
constexpr int U = View::FirstUserOption;

// Emptying a slot also empties those below it, so the filled slots stay in one run from the top.
// In the case where a user gives way to a guest, ann is freed and goes behind bo and cy, and the
// later U in slot 2 therefore picks bo.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerSlotRulesTest,
    ::testing::Values(SlotCase{"at start only the first slot is usable",
                               {},
                               {{0, true}, {0, false}, {0, false}, {0, false}, {0, false}, {0, false}}},
                      SlotCase{"a filled slot opens the next",
                               {{0, G}, {1, U}},
                               {{G, true}, {U, true}, {0, true}, {0, false}, {0, false}, {0, false}}},
                      SlotCase{"emptying slot 2 of four empties and locks 3 and 4",
                               {{0, U}, {1, U}, {2, U}, {3, G}, {1, 0}},
                               {{U, true}, {0, true}, {0, false}, {0, false}, {0, false}, {0, false}}},
                      SlotCase{"emptying the first slot empties them all",
                               {{0, G}, {1, G}, {2, G}, {0, 0}},
                               {{0, true}, {0, false}, {0, false}, {0, false}, {0, false}, {0, false}}},
                      SlotCase{"a user moved from one slot to a guest is offered again",
                               {{0, U}, {1, G}, {0, G}, {2, U}},
                               {{G, true}, {G, true}, {U, true}, {0, true}, {0, false}, {0, false}}},
                      SlotCase{"all six filled leaves nothing locked",
                               {{0, U}, {1, U}, {2, U}, {3, G}, {4, G}, {5, G}},
                               {{U, true}, {U, true}, {U, true}, {G, true}, {G, true}, {G, true}}}),
    [](const ::testing::TestParamInfo<SlotCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(PlayerSlotsTest, AChosenUserLeavesTheOtherSlotsAndComesBackAtTheirEnd)
{
    View& view = OpenSlots({MakeUser("bo", "id-bo")});
    EXPECT_EQ(Texts(Slot(1)), (std::vector<std::string>{"Select Player", "Guest 2", "ANN", "BO"}));
    Choose(0, U); // ann
    EXPECT_EQ(view.SelectedUser(0), users[0].get());
    Slot(1).SetValue(U); // bo, now at the first user position of slot 2
    EXPECT_EQ(view.SelectedUser(1), users[1].get());
    EXPECT_EQ(Texts(Slot(2)), (std::vector<std::string>{"Select Player", "Guest 3"}));

    // Ann is added at the end instead of at her old place. Slot 2 holds bo by position, and
    // putting her in front of him would shift that position to another user.
    Choose(0, G);
    EXPECT_EQ(Texts(Slot(1)), (std::vector<std::string>{"Select Player", "Guest 2", "BO", "ANN"}));
    EXPECT_EQ(Slot(1).Value(), U) << "slot 2 keeps bo";
    EXPECT_EQ(Slot(1).captionText->text, "BO");
    EXPECT_EQ(Texts(Slot(2)), (std::vector<std::string>{"Select Player", "Guest 3", "ANN"}));

    // A user's option has one colour in every slot: the profile colour stored for the account.
    const engine::Color annColor = users[0]->Settings().GetUserColor(std::string_view("id-ann"));
    // Both lines look at ann: slot 2 still lists its own bo before her, so she is option 3 there
    // and option 2 in slot 3.
    EXPECT_EQ(Slot(1).options[3].m_Image_Color, annColor);
    EXPECT_EQ(Slot(2).options[2].m_Image_Color, annColor);
    EXPECT_LT(engine::CanvasGroup::EffectiveAlpha(Slot(3).Owner()), 1.0f) << "a locked slot is drawn faded";
}

TEST_F(PlayerSlotsTest, ProfilesWhoseNicknamesDifferOnlyInCaseStayTwoPlayers)
{
    auto lower = MakeUser("bob", "id-bob-1");
    auto upper = MakeUser("BOB", "id-bob-2");
    View& view = OpenSlots({lower, upper});
    // Both profiles read BOB once in upper case, so the text cannot tell them apart and the checks
    // below compare pointers.
    ASSERT_EQ(Texts(Slot(0)), (std::vector<std::string>{"Select Player", "Guest 1", "ANN", "BOB", "BOB"}));

    Choose(0, U + 2); // the second BOB
    EXPECT_EQ(view.SelectedUser(0), upper.get());
    Choose(1, U + 1); // slot 2 now offers ANN, BOB (the first)
    EXPECT_EQ(view.SelectedUser(1), lower.get());
    EXPECT_EQ(Texts(Slot(2)), (std::vector<std::string>{"Select Player", "Guest 3", "ANN"}));

    const std::vector<ChallengePlayer> players = view.GetPlayerList();
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0].PlayerUser, upper.get());
    EXPECT_EQ(players[1].PlayerUser, lower.get());
    EXPECT_NE(players[0].PlayerColor, players[1].PlayerColor) << "each profile keeps its own colour";

    // Slot 2 is emptied along with the first slot, which returns both profiles to the pool.
    Slot(0).SetValue(0);
    EXPECT_EQ(view.SelectedUser(0), nullptr);
    EXPECT_EQ(view.SelectedUser(1), nullptr) << "emptying the first slot frees both";
    // Five options are the prompt, the guest, ann and the two profiles.
    EXPECT_EQ(Texts(Slot(1)).size(), 5u) << "both are offered again";
}

TEST_F(PlayerSlotsTest, NextIsEnabledOnlyWithTwoPlayersOrMore)
{
    OpenSlots();
    CommonChallengeButtonsState& buttons = *options->Buttons();
    const auto nextEnabled = [&buttons] { return buttons._nextBtn->Interactable(); };
    Choose(0, U);
    EXPECT_FALSE(nextEnabled());
    Choose(1, G);
    EXPECT_TRUE(nextEnabled());
    // Going back to one player must disable the button again, so the state follows the count in
    // both directions.
    Choose(1, 0);
    EXPECT_FALSE(nextEnabled());
}

// One name is put through both rules, so each row shows how they differ.
struct ShortNameCase
{
    std::string name;
    std::string user;
    std::string guest;
};

class ShortNameTest : public ::testing::TestWithParam<ShortNameCase>
{
};

TEST_P(ShortNameTest, UserAndGuestShortNames)
{
    EXPECT_EQ(View::GetUserShortName(GetParam().name), GetParam().user);
    EXPECT_EQ(View::GetGuestShortName(GetParam().name), GetParam().guest);
}

// Users get the initials of two parts or the first and last letters of one; guests get the last
// character alone. "BLUE TEAM" thus gives BT and M. A doubled space adds no empty part, É counts
// as one letter, and an empty name stays empty.
INSTANTIATE_TEST_SUITE_P(Names, ShortNameTest,
                         ::testing::Values(ShortNameCase{"BLUE TEAM", "BT", "M"}, ShortNameCase{"ALPHA", "AA", "A"},
                                           ShortNameCase{"Guest 4", "G4", "4"}, ShortNameCase{"A  B", "AB", "B"},
                                           ShortNameCase{"ÉLODIE", "ÉE", "E"}, ShortNameCase{"", "", ""}));

} // namespace games::challenges::test
