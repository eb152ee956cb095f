/*
 * Runs a leaderboard screen in three layouts: single player, multi-player and event. SetUp stores
 * the game's settings and creates the state object for the layout; PopulateLeaderboard ranks the
 * players through the score card and lets the state fill the rows, and ShowEndLeaderboard adds the
 * final result and shows the screen. The states hold no data of their own but work on the rows,
 * cells and scores of the leaderboard they refer to. ShowLeaderboardFor takes a stored challenge
 * through similar steps with a score card that the screen owns. Until SetUp has created a state,
 * PopulateLeaderboard does nothing.
 */
#include "games/challenges/leaderboard/ChallengeLeaderboard.h"

#include "app/localization/LocalizationManager.h"
#include "app/log/AppLog.h"
#include "app/screens/ScreenController.h"
#include "app/security/Validator.h"
#include "app/settings/UnitsConverter.h"
#include "data/DatabaseManager.h"
#include "data/mapper/StringParsing.h"
#include "engine/format/Format.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "games/challenges/ChallengeSession.h"
#include "games/challenges/leaderboard/LeaderboardRules.h"
#include "games/challenges/leaderboard/RankItemView.h"
#include "games/challenges/leaderboard/ShotItemView.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace games::challenges
{

namespace
{

using simulation::GAME_RULES_TYPE;
using simulation::GAME_TYPE;
namespace rules = leaderboard;

// The two texts of the name alert; OnEventPlayerNameChanged chooses between them.
constexpr std::string_view NameTakenKey = "MAccounts_NameAlreadyTaken";
constexpr std::string_view NameLettersKey = "MAccounts_ProfileNameLetters";

/// A translation used as a composite format; a malformed translation shows as it is.
std::string LocalizedFormat(std::string_view key, std::initializer_list<engine::FormatArg> args)
{
    const std::string format = app::LocalizationManager::GetLocalizedString(key);
    return engine::TryFormatWith({}, format, std::span<const engine::FormatArg>(args.begin(), args.size()))
        .value_or(format);
}

std::string_view GameTypeName(GAME_TYPE type)
{
    switch (type)
    {
    case GAME_TYPE::SINGLE_PLAYER:
        return "SINGLE_PLAYER";
    case GAME_TYPE::MULTI_PLAYER:
        return "MULTI_PLAYER";
    case GAME_TYPE::EVENT:
        return "EVENT";
    }
    // Reached by a value outside the enum, which a cast from an integer can produce; Create puts
    // this name in its exception.
    return "GAME_TYPE";
}

// Works byte by byte on its own copy, so "Zoë" becomes "ZOë". The bytes go to toupper as unsigned
// char because a negative value is undefined there.
std::string UpperCase(std::string text)
{
    // Letters outside ASCII keep their case: the name's bytes are UTF-8.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x80U)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(std::string_view text)
{
    // isspace is undefined for negative values, so bytes of UTF-8 text have to be passed as
    // unsigned char.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    // Only the view shrinks; the text is copied once at the end. Text made of blanks alone comes
    // back empty, which OnStartEventPlayer relies on for the email.
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

/// A distance in yards as shown in a best-eight row: whole display units and the short unit,
/// empty when there is no distance.
std::string DistanceText(float yards)
{
    // Written as a negation so that NaN is turned away along with zero and negative distances.
    if (!(yards > 0.0f))
        return {};
    // Halves go to the even number after conversion: 150.5 display units show as 150, and 151.5 as
    // 152.
    const engine::FormatOptions toEven{nullptr, engine::MidpointRounding::ToEven};
    return engine::Format(toEven, "{0:F0} {1}", app::UnitsConverter::Instance().GetDistance(yards),
                          app::UnitsConverter::CurrentDistanceUnitsShort());
}

// A date that cannot be parsed is logged and becomes nullopt, so one unreadable entry does not
// stop the rest of the board from being filled.
std::optional<engine::DateTime> ParseStoredDate(std::string_view text)
{
    try
    {
        return data::StringParsing::ParseDateTime(text);
    }
    catch (const std::exception& error)
    {
        app::AppLog::LogException(error);
        return std::nullopt;
    }
}

// Does nothing when the reference yields no object, so callers need no check of their own for a
// control that a layout leaves out.
void SetText(const engine::Ref<engine::Text>& label, const std::string& text)
{
    if (engine::Text* live = label.Get())
        live->text = text;
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* live = object.Get())
        live->SetActive(active);
}

void Discard(engine::SceneObject& object)
{
    // Gone from the layout and the picture now; the memory goes at the end of the frame.
    object.SetActive(false);
    engine::Destroy(&object);
}

} // namespace

// ---- Layout states ----------------------------------------------------------------------------

class SingleplayerGame final : public ChallengeLeaderboard::CurrentGameState
{
  public:
    explicit SingleplayerGame(ChallengeLeaderboard& leaderboard) : CurrentGameState(leaderboard) {}

    [[nodiscard]] GAME_TYPE GameType() const override { return GAME_TYPE::SINGLE_PLAYER; }

    // Rebuilds the shot cells and the header row from nothing. The entry rows wait for
    // ShowTopEight, because their number depends on the queried list.
    void SetUp(float distanceToPin, const std::string&, bool) override
    {
        ChallengeLeaderboard& board = Leaderboard;
        // The new game may have another number of rounds, and UpdateShots pairs scores with cells
        // by position, so no old cell may remain.
        board.DestroyShotCells();
        if (ShotItemView* cellTemplate = board._shotItemMaster.Get())
        {
            const bool withTotal = board._scoringMode == data::ChallengeScoringModes::Cumulative;
            // With 3 rounds in cumulative mode shot runs from 1 to 4, and the test 4 > 3 makes the
            // last cell the total. In the other mode the loop ends at 3.
            for (int shot = 1; shot <= board._roundsNumber + (withTotal ? 1 : 0); ++shot)
            {
                ShotItemView* cell = engine::Instantiate(*cellTemplate, cellTemplate->Owner().Parent());
                cell->Owner().SetActive(true);
                cell->SetShotNumber(shot, shot > board._roundsNumber);
                cell->Clear();
                cell->ShowRightDivider(false);
                board._shotItemsList.push_back(cell);
            }
            cellTemplate->Clear();
        }
        board.DestroyRankRows();
        // The header is kept outside _rankItemsList, so loops that rank, clear or hide entries do
        // not touch it.
        if (RankItemView* rowTemplate = board._rankItemMaster.Get())
            board._headerRankItem = board.AddRankRow(*rowTemplate, nullptr, true);

        std::string header = app::LocalizationManager::GetLocalizedString(ChallengeLeaderboard::HeaderSP);
        // A distance of 0 or less leaves the bare title; otherwise the distance is appended, as in
        // "title - 150 unit".
        if (distanceToPin > 0.0f)
        {
            const engine::FormatOptions toEven{nullptr, engine::MidpointRounding::ToEven};
            header = engine::Format(toEven, "{0} - {1:F0} {2}", header,
                                    app::UnitsConverter::Instance().GetDistance(distanceToPin),
                                    app::UnitsConverter::CurrentDistanceUnitsShort());
        }
        SetText(board._mainHeaderSPTxt, header);
    }

    void ShowTopEight() override
    {
        ChallengeLeaderboard& board = Leaderboard;
        RankItemView* rowTemplate = board._rankItemMaster.Get();
        // The list is optional: before the first query it has no value and counts as zero entries.
        const std::size_t entries = board._topEightScoresList ? board._topEightScoresList->size() : 0;
        // Rows are added but not removed here. If the list has become shorter, the surplus rows
        // are cleared in SetTopEightInGame.
        while (rowTemplate != nullptr && board._rankItemsList.size() < entries)
            board._rankItemsList.push_back(board.AddRankRow(*rowTemplate, nullptr, false));
        SetTopEightInGame(board._scoreCard != nullptr ? board._scoreCard->pointsType : POINTS_TYPE::YARDS);
    }

    void ShowEndLeaderboard() override
    {
        ShowTopEight();
        ChallengeLeaderboard& board = Leaderboard;
        // Without a game model the game counts as over. While it still runs, a later shot can beat
        // the best one, so no shot is marked yet.
        const bool gameOver = board._gameModel == nullptr || board._gameModel->IsGameOver;
        if (gameOver && board._scoreCard != nullptr)
            board.MarkBestShots(board._scoreList, board._bestScore, board._scoreCard->pointsType);
    }

    void PopulateLeaderboard(int) override
    {
        ChallengeLeaderboard& board = Leaderboard;
        if (board._scoreCard == nullptr)
            return;
        // The single player has index 0. The scores and the best score are kept on the board
        // because ShowEndLeaderboard and the row highlight need them later.
        board._scoreList = board._scoreCard->GetTrackSheetScores(0);
        board._bestScore = board._scoreCard->GetHighestScoreByPlayer(0, board._scoringMode);
        board.UpdateShots(board._scoreList, board._bestScore, board._scoreCard->pointsType);
        // Replaces the list on each call, so ShowTopEight works with what the database returns now
        // and not with an older result.
        board.QueryTopEight();
    }

    void ResetUI() override
    {
        // Wipes the contents but keeps the cells, whose number still fits the rounds of the last
        // SetUp.
        for (ShotItemView* cell : Leaderboard._shotItemsList)
            cell->Clear();
    }

  private:
    void SetTopEightInGame(POINTS_TYPE pointsType)
    {
        ChallengeLeaderboard& board = Leaderboard;
        // Without a score card, the date kept from a stored challenge's best shot is used for the
        // comparison.
        const engine::DateTime gameDate =
            board._scoreCard != nullptr ? board._scoreCard->CurrentDate : board._bestShotDate;
        for (std::size_t i = 0; i < board._rankItemsList.size(); ++i)
        {
            RankItemView& row = *board._rankItemsList[i];
            row.SetRank(static_cast<int>(i) + 1);
            const bool hasEntry = board._topEightScoresList && i < board._topEightScoresList->size();
            // hasEntry has to be tested first, since it guards the access to the list. A negative
            // high score is treated like an absent entry.
            if (!hasEntry || (*board._topEightScoresList)[i].highScore < 0.0f)
            {
                row.Clear();
                continue;
            }
            const data::ScoreListObject& entry = (*board._topEightScoresList)[i];
            row.SetDate(rules::TopEightDateText(entry.date));
            row.SetDistance(DistanceText(entry.distanceToPin));
            row.SetPoints(CGameScoreCard::GetFormattedScoreWithUnits(entry.highScore, pointsType));
            row.Owner().SetActive(true);
            // Score and date are both passed in, as an equal score alone could come from an
            // earlier game.
            row.HighlightAsBest(rules::IsThisGamesEntry(entry.highScore, entry.date, board._bestScore, gameDate));
        }
    }
};

// The multi-player layout has one row for each of the board's _dataEntries. ResetUI makes the rows
// when there are none, PopulateLeaderboard refills them during play, and ShowEndLeaderboard adds
// ties and the winner line.
class MultiplayerGame final : public ChallengeLeaderboard::CurrentGameState
{
  public:
    explicit MultiplayerGame(ChallengeLeaderboard& leaderboard) : CurrentGameState(leaderboard) {}

    [[nodiscard]] GAME_TYPE GameType() const override { return GAME_TYPE::MULTI_PLAYER; }

    void SetUp(float, const std::string&, bool) override
    {
        // A new game may have another number of players, and the rows of another layout belong
        // to that layout's panel: this game's rows are made afresh.
        Leaderboard.DestroyRankRows();
        // The list is empty at this point, which is what makes ResetUI build new rows before it
        // fills them.
        ResetUI();
    }

    void ResetUI() override
    {
        ChallengeLeaderboard& board = Leaderboard;
        // The winner line and the records panel change together: hidden with the playing offset
        // here, shown with offset 0 in ShowEndLeaderboard.
        SetActive(WinnerObject(), false);
        board.SetRecordsTopOffset(ChallengeLeaderboard::RecordsTopAnchorMP);
        RankItemView* rowTemplate = board._rankItemMaster.Get();
        // A reset within the same game finds its rows in place and uses them again.
        if (board._rankItemsList.empty() && rowTemplate != nullptr)
        {
            engine::SceneObject* parent = board._rankRowsParentMP.Get();
            if (board._headerRankItem == nullptr)
                board._headerRankItem = board.AddRankRow(*rowTemplate, parent, true);
            for (int i = 0; i < board._dataEntries; ++i)
                board._rankItemsList.push_back(board.AddRankRow(*rowTemplate, parent, false));
        }
        PopulateLeaderboard(board._dataEntries);
    }

    void PopulateLeaderboard(int) override
    {
        ChallengeLeaderboard& board = Leaderboard;
        if (board._scoreCard == nullptr)
            return;
        const std::vector<simulation::PLAYER>& ranked = board._scoreCard->RankedPlayers();
        // With fewer rows than players only the leaders are shown; with fewer players than rows
        // the remaining rows are left as they are.
        const std::size_t rows = std::min(ranked.size(), board._rankItemsList.size());
        for (std::size_t i = 0; i < rows; ++i)
        {
            RankItemView& row = *board._rankItemsList[i];
            // The result is looked up by the player's own index, not by i, which is the place in
            // the ranking. Mixing them up would show one player's score beside another's name.
            const float score = board.PlayerResult(ranked[i].Index());
            row.SetRank(static_cast<int>(i) + 1);
            if (score < 0.0f)
            {
                row.Clear();
                continue;
            }
            row.SetPlayerName(ranked[i].Name());
            row.SetPoints(CGameScoreCard::GetFormattedScoreWithUnits(score, board._scoreCard->pointsType));
            row.Owner().SetActive(true);
        }
    }

    void ShowEndLeaderboard() override
    {
        ChallengeLeaderboard& board = Leaderboard;
        if (board._scoreCard == nullptr)
            return;
        const std::vector<simulation::PLAYER>& ranked = board._scoreCard->RankedPlayers();
        std::vector<float> scores;
        // Keeps the scores in ranking order, so scores[i] belongs to ranked[i] and to row i in the
        // loop below.
        for (const simulation::PLAYER& player : ranked)
            scores.push_back(board.PlayerResult(player.Index()));
        const rules::EndBoard end = rules::MakeEndBoard(scores, static_cast<int>(board._rankItemsList.size()));
        // Names and scores are read by row index, so rows beyond the ranked players have to come
        // back marked as cleared.
        for (std::size_t i = 0; i < end.rows.size(); ++i)
        {
            RankItemView& row = *board._rankItemsList[i];
            const rules::EndBoardRow& shown = end.rows[i];
            if (shown.cleared)
            {
                row.Clear();
                // The rank is set after Clear, so that even a row without a result is given its
                // place.
                row.SetRank(shown.rank);
                continue;
            }
            row.SetPlayerName(ranked[i].Name());
            row.SetPoints(CGameScoreCard::GetFormattedScoreWithUnits(scores[i], board._scoreCard->pointsType));
            // A player level with the leader gets the tie text in place of a number.
            if (shown.tiedWithLeader)
                row.SetRankKey(TieKey);
            else
                row.SetRank(shown.rank);
            row.Owner().SetActive(true);
        }
        std::string winner;
        // A draw is tested first, since ranked.front() would otherwise be announced as sole
        // winner. With no players and no draw the line is empty.
        if (end.isDraw)
            winner = app::LocalizationManager::GetLocalizedString(DrawKey);
        else if (!ranked.empty())
            winner = LocalizedFormat(WinnerKey, {engine::FormatArg(UpperCase(ranked.front().Name()))});
        SetText(board._winnerPlayerTxt, winner);
        SetActive(WinnerObject(), true);
        board.SetRecordsTopOffset(0.0f);
    }

    void ShowTopEight() override {}

    static constexpr std::string_view TieKey = "ChallengesMisc_T1";
    static constexpr std::string_view DrawKey = "BagMapping_Draw";
    static constexpr std::string_view WinnerKey = "ChallengesMisc_Winner";

  private:
    [[nodiscard]] engine::Ref<engine::SceneObject> WinnerObject() const
    {
        engine::Text* winner = Leaderboard._winnerPlayerTxt.Get();
        // Without the label this gives an empty reference, which SetActive skips.
        return winner != nullptr ? &winner->Owner() : nullptr;
    }
};

// In an event, players join one after another, so there is no fixed number of rows.
// PopulateLeaderboard rebuilds the rows from the ranking and, in the same pass, the items that
// ExportEventLeaderboard hands out.
class EventGame final : public ChallengeLeaderboard::CurrentGameState
{
  public:
    explicit EventGame(ChallengeLeaderboard& leaderboard) : CurrentGameState(leaderboard) {}

    [[nodiscard]] GAME_TYPE GameType() const override { return GAME_TYPE::EVENT; }

    void SetUp(float, const std::string& eventName, bool enableEmail) override
    {
        ChallengeLeaderboard& board = Leaderboard;
        // An event without a name is shown under a general translated word. The board's _eventName
        // stays empty.
        const std::string shownName =
            eventName.empty() ? app::LocalizationManager::GetLocalizedString("ChallengeEvent_Event") : eventName;
        SetText(board._eventHeader,
                LocalizedFormat("ChallengeEvent_Header",
                                {engine::FormatArg(shownName), engine::FormatArg(board.GetChallengeNameByType())}));
        // This name and the challenge name above depend on the score card and the rules type, so
        // the screen has to store both before it calls this method.
        SetText(board._eventDistanceHeaderText, board.GetCurrentChallengeColumnName());
        if (engine::InputField* email = board._eventPlayerEmailInput.Get())
            email->Owner().SetActive(enableEmail);
        // Must agree with the field's visibility: with the flag set, OnStartEventPlayer refuses a
        // start without a valid email, and a hidden field could not be filled in.
        board._emailIsUsed = enableEmail;
        board.UpdateEventPanels();
    }

    void PopulateLeaderboard(int) override
    {
        ChallengeLeaderboard& board = Leaderboard;
        board.UpdateEventPanels();
        // Rows and export items are emptied together because they describe the same ranking;
        // otherwise a second call would list the players twice.
        board.DestroyRankRows();
        board._eventLeaderboardItems.clear();
        RankItemView* rowTemplate = board._eventScrollItemView.Get();
        if (board._scoreCard != nullptr && rowTemplate != nullptr)
        {
            const std::vector<simulation::PLAYER>& ranked = board._scoreCard->RankedPlayers();
            int rank = 0;
            std::string previousScore;
            for (std::size_t i = 0; i < ranked.size(); ++i)
            {
                RankItemView* row = board.AddRankRow(*rowTemplate, nullptr, false);
                board._rankItemsList.push_back(row);
                const float score = board.PlayerResult(ranked[i].Index());
                // A walk-up player who has not shot yet has no score to show.
                const std::string scoreText =
                    score < 0.0f ? std::string()
                                 : CGameScoreCard::GetFormattedScoreWithUnits(score, board._scoreCard->pointsType);
                // Players showing the same score share its rank (1, 2, 2, 4): the order between
                // them is no ranking.
                if (i == 0 || scoreText.empty() || scoreText != previousScore)
                    rank = static_cast<int>(i) + 1;
                // Scores are compared as displayed, so results that differ only in digits not
                // shown share a rank. An empty text does not tie: two players without a score in
                // places 3 and 4 get ranks 3 and 4.
                previousScore = scoreText;
                row->SetRank(rank);
                row->SetPlayerName(ranked[i].Name());
                row->SetPoints(scoreText);
                row->Owner().SetActive(true);
                board._eventLeaderboardItems.push_back({std::to_string(rank), ranked[i].Name(), scoreText});
            }
        }
        // An empty ranking leaves nothing to export.
        if (engine::Button* exportButton = board._exportButton.Get())
            exportButton->SetInteractable(!board._eventLeaderboardItems.empty());
    }

    void ShowEndLeaderboard() override
    {
        // Unlocks the entry controls that OnStartEventPlayer locked, so that the next player can
        // be entered.
        Leaderboard.SetEventControlsInteractable(true);
        Leaderboard.UpdateEventPanels();
    }

    void ResetUI() override { Leaderboard.UpdateEventPanels(); }
    void ShowTopEight() override {}
};

// The state keeps a reference to the leaderboard it is given and must not outlive it. A value
// outside the enum throws instead of falling back to some layout.
std::unique_ptr<ChallengeLeaderboard::CurrentGameState>
ChallengeLeaderboard::CurrentGameState::Create(GAME_TYPE type, ChallengeLeaderboard& leaderboard)
{
    switch (type)
    {
    case GAME_TYPE::SINGLE_PLAYER:
        return std::make_unique<SingleplayerGame>(leaderboard);
    case GAME_TYPE::MULTI_PLAYER:
        return std::make_unique<MultiplayerGame>(leaderboard);
    case GAME_TYPE::EVENT:
        return std::make_unique<EventGame>(leaderboard);
    }
    // A cast value of 7 leads to the message "GAME_TYPE 7 not found".
    const std::string name = std::string(GameTypeName(type)) + " " + std::to_string(static_cast<int>(type));
    throw std::invalid_argument(engine::FormatInvariant("{0} not found", name));
}

// ---- The screen ---------------------------------------------------------------------------------

ChallengeLeaderboard::ChallengeLeaderboard() = default;

// Copies the callbacks, the control references and the model pointers. The game's own data, such
// as the state object, score cards, rows, cells and _controlsWired, is left at its defaults,
// because it belongs to the source screen. A copy therefore needs its own SetUp and wires its own
// controls. A new control reference has to be added both here and in RemapReferences.
ChallengeLeaderboard::ChallengeLeaderboard(const ChallengeLeaderboard& other)
    : Cloneable(other), OnStartedEventPlayerCallback(other.OnStartedEventPlayerCallback),
      OnCloseButtonClickedCallback(other.OnCloseButtonClickedCallback),
      OnExportEventLeaderboardCallback(other.OnExportEventLeaderboardCallback), _shotItemMaster(other._shotItemMaster),
      _rankItemMaster(other._rankItemMaster), _mainHeaderSPTxt(other._mainHeaderSPTxt),
      _scoringModeHeader(other._scoringModeHeader), _panelSP(other._panelSP), _panelMP(other._panelMP),
      _panelEvent(other._panelEvent), _winnerPlayerTxt(other._winnerPlayerTxt), _recordsPanel(other._recordsPanel),
      _eventHeader(other._eventHeader), _eventCountPlayersText(other._eventCountPlayersText),
      _eventPlayerNameInput(other._eventPlayerNameInput), _eventPlayerEmailInput(other._eventPlayerEmailInput),
      _eventPlayerHandness(other._eventPlayerHandness), _startNewEventPlayer(other._startNewEventPlayer),
      _eventScrollItemView(other._eventScrollItemView), _blockingPanel(other._blockingPanel),
      _emailError(other._emailError), _eventDistanceHeaderText(other._eventDistanceHeaderText),
      _exportButton(other._exportButton), _nameAlertMessage(other._nameAlertMessage),
      _rankRowsParentMP(other._rankRowsParentMP), _flights(other._flights), _gameTypeModel(other._gameTypeModel),
      _gameModel(other._gameModel)
{
}

ChallengeLeaderboard::~ChallengeLeaderboard() = default;

void ChallengeLeaderboard::Init(simulation::FlightsModel* flights, simulation::GameTypeModel* gameTypeModel,
                                simulation::GameModel* gameModel)
{
    // The models are kept as plain pointers and are not deleted here, so they must outlive their
    // use by the screen.
    _flights = flights;
    _gameTypeModel = gameTypeModel;
    _gameModel = gameModel;
    // The screen may be set up and hidden again before its first frame.
    WireControls();
    // 1 stands for right-handed, as OnStartEventPlayer reads values up to 0.5 as left-handed. The
    // value is set without notifying listeners.
    if (engine::Slider* handedness = _eventPlayerHandness.Get())
        handedness->SetValueWithoutNotify(1.0f);
}

void ChallengeLeaderboard::InitShow()
{
    // Removes what an earlier showing left behind; new rows and cells come with the next SetUp.
    DestroyRankRows();
    DestroyShotCells();
}

void ChallengeLeaderboard::SetUp(int entries, int rounds, GAME_RULES_TYPE rulesType, CGameScoreCard* scoreCard,
                                 data::ChallengeScoringModes scoringMode, GAME_TYPE gameType,
                                 const std::string& eventName, float distanceToPin, bool enableEmail)
{
    // The state has to exist before any row is made, because AddRankRow asks it for the layout.
    _currentGameState = CurrentGameState::Create(gameType, *this);
    _roundsNumber = rounds;
    _dataEntries = entries;
    // Target practice always counts the sum of its shots.
    _scoringMode = ChallengeSession::EffectiveScoringMode(rulesType, scoringMode);
    _rulesType = rulesType;
    // The card is not owned through this pointer, so whoever passes it in must keep it alive while
    // the screen uses it.
    _scoreCard = scoreCard;
    _eventName = eventName;
    SetText(_scoringModeHeader,
            LocalizedFormat("ChallengesMisc_ScoringMode", {engine::FormatArg(GetFormattedScoringMode(_scoringMode))}));
    // The three conditions exclude one another, so changing the layout also hides the previous
    // panel.
    SetActive(_panelSP, gameType == GAME_TYPE::SINGLE_PLAYER);
    SetActive(_panelMP, gameType == GAME_TYPE::MULTI_PLAYER);
    SetActive(_panelEvent, gameType == GAME_TYPE::EVENT);
    // Comes last because the state reads the rounds, entries, scoring mode, rules and score card
    // stored above.
    _currentGameState->SetUp(distanceToPin, eventName, enableEmail);
}

void ChallengeLeaderboard::PopulateLeaderboard(int entriesToDisplay, bool sortDescending, POINTS_TYPE pointsType)
{
    if (_scoreCard == nullptr || _currentGameState == nullptr)
        return;
    // The ranking is made first, since the multi-player and event states fill their rows from
    // RankedPlayers().
    _scoreCard->CreateFinalResultsByScore(sortDescending, pointsType, _scoringMode);
    _currentGameState->PopulateLeaderboard(entriesToDisplay);
}

void ChallengeLeaderboard::ShowEndLeaderboard()
{
    if (_currentGameState != nullptr)
        _currentGameState->ShowEndLeaderboard();
    // The contents are ready before the screen appears. It is shown even when there is no state to
    // fill it.
    DisplayScreen(true);
}

void ChallengeLeaderboard::DisplayScreen(bool display)
{
    if (!display)
    {
        // Hide is skipped only when the screen is both hidden and inactive, so a screen hidden in
        // just one of the two ways is still brought to the full hidden state.
        if (!IsHidden() || Owner().ActiveSelf())
            Hide();
        return;
    }
    app::ScreenController* screens = app::ScreenController::Instance();
    // A screen that is already current and visible is not pushed a second time; only its contents
    // are refreshed below.
    const bool current = screens != nullptr && screens->CurrentScreen() == this && !IsHidden();
    if (!current)
    {
        ChallengeLeaderboard* shown =
            screens != nullptr
                ? screens->ShowScreen<ChallengeLeaderboard>(false, app::ShowScreenMode::Push, NameOfScreen)
                : nullptr;
        // Without a screen controller, or when the controller returned another instance, this
        // object shows itself directly.
        if (shown != this)
            Show();
    }
    if (_currentGameState != nullptr && _currentGameState->GameType() == GAME_TYPE::SINGLE_PLAYER)
    {
        // PopulateLeaderboard normally runs the query. This covers a board that is opened before
        // any scores were filled in.
        if (!_topEightScoresList)
            QueryTopEight();
        _currentGameState->ShowTopEight();
    }
}

void ChallengeLeaderboard::ResetUI()
{
    // The rows are hidden and not destroyed, because the multi-player state reuses them and
    // reactivates those that have a score.
    for (RankItemView* row : _rankItemsList)
    {
        row->Clear();
        row->Owner().SetActive(false);
    }
    if (_currentGameState != nullptr)
        _currentGameState->ResetUI();
}

bool ChallengeLeaderboard::IsActive() const { return Owner().ActiveSelf() && !IsHidden(); }

void ChallengeLeaderboard::Show()
{
    UIScreen::Show();
    SetActive(_nameAlertMessage, false);
    // Clearing without notification skips the name check here; in the event layout
    // UpdateEventPanels runs it right after.
    if (engine::InputField* name = _eventPlayerNameInput.Get())
        name->SetTextWithoutNotify("");
    if (_currentGameState != nullptr && _currentGameState->GameType() == GAME_TYPE::EVENT)
        UpdateEventPanels();
}

bool ChallengeLeaderboard::OnClose()
{
    if (_gameModel != nullptr && _gameModel->IsGameOver)
    {
        // After the game, back asks the game to end (the exit panel) and the board stays.
        if (OnCloseButtonClickedCallback)
            OnCloseButtonClickedCallback();
        return false;
    }
    return true;
}

std::string ChallengeLeaderboard::GetChallengeNameByType() const
{
    switch (_rulesType)
    {
    case GAME_RULES_TYPE::LongDrive:
        return app::LocalizationManager::GetLocalizedString("ChallengeCTP_LongDrive");
    case GAME_RULES_TYPE::ClosestToPin:
        return app::LocalizationManager::GetLocalizedString("ChallengeCTP_Closest");
    case GAME_RULES_TYPE::Bullseye:
        return app::LocalizationManager::GetLocalizedString("ChallengeCTP_Target");
    default:
        return {};
    }
}

std::string ChallengeLeaderboard::GetCurrentChallengeColumnName() const
{
    // The points type comes from the card, so without one there is no column to name.
    if (_scoreCard == nullptr)
        return {};
    switch (_scoreCard->pointsType)
    {
    case POINTS_TYPE::YARDS:
        return app::LocalizationManager::GetLocalizedString(RankItemView::DistanceKey);
    case POINTS_TYPE::POINTS:
        return app::LocalizationManager::GetLocalizedString(RankItemView::PointsKey);
    case POINTS_TYPE::INCHES:
        return app::LocalizationManager::GetLocalizedString(RankItemView::PinDistanceKey);
    // This type has no column name and ends in the empty result below.
    case POINTS_TYPE::STROKES:
        break;
    }
    return {};
}

std::string ChallengeLeaderboard::GetFormattedScoringMode(data::ChallengeScoringModes mode)
{
    // A mode other than cumulative is named as top score.
    return app::LocalizationManager::GetLocalizedString(
        mode == data::ChallengeScoringModes::Cumulative ? "ChallengeCTP_Cumulative" : "ChallengeCTP_TopScore");
}

POINTS_TYPE ChallengeLeaderboard::GetPointsType(GAME_RULES_TYPE rulesType)
{
    return ChallengeSession::PointsTypeFor(rulesType);
}

// ---- Walk-up entry of an event ------------------------------------------------------------------

std::vector<std::string> ChallengeLeaderboard::RankedPlayerNames() const
{
    std::vector<std::string> names;
    if (_scoreCard != nullptr)
        for (const simulation::PLAYER& player : _scoreCard->RankedPlayers())
            names.push_back(player.Name());
    return names;
}

void ChallengeLeaderboard::UpdateEventPanels()
{
    SetText(_eventCountPlayersText,
            std::to_string(_scoreCard != nullptr ? _scoreCard->RankedPlayers().size() : std::size_t{0}));
    const engine::InputField* name = _eventPlayerNameInput.Get();
    // The name is checked again although its text may be unchanged: a new ranking can have made it
    // taken.
    OnEventPlayerNameChanged(name != nullptr ? name->GetText() : std::string());
}

void ChallengeLeaderboard::OnEventPlayerNameChanged(const std::string& name)
{
    const std::vector<std::string> taken = RankedPlayerNames();
    const bool startable = rules::IsEventNameStartable(name, taken);
    // While a player's rounds run the entry stays locked whatever the name.
    const engine::InputField* nameInput = _eventPlayerNameInput.Get();
    // UpdateEventPanels comes through here whenever the ranking is refreshed, so the lock has to
    // be read from the name field or the start button would come back during a player's rounds.
    const bool entryOpen = nameInput == nullptr || nameInput->Interactable();
    if (engine::Button* start = _startNewEventPlayer.Get())
        start->SetInteractable(startable && entryOpen);
    engine::SceneObject* alert = _nameAlertMessage.Get();
    if (alert == nullptr)
        return;
    // An empty field cannot start a player either, but it is no mistake worth an alert.
    alert->SetActive(!startable && !name.empty());
    if (auto* text = alert->GetComponent<engine::Text>())
    {
        // An exact match with a ranked name selects the "taken" text; a refusal for another reason
        // gets the text about letters.
        const bool isTaken = std::find(taken.begin(), taken.end(), name) != taken.end();
        text->text = app::LocalizationManager::GetLocalizedString(isTaken ? NameTakenKey : NameLettersKey);
    }
}

// The error disappears as soon as the address is edited; the address itself is checked again at
// the next start.
void ChallengeLeaderboard::OnEventPlayerEmailChange(const std::string&) { SetActive(_emailError, false); }

void ChallengeLeaderboard::OnStartEventPlayer()
{
    engine::InputField* nameInput = _eventPlayerNameInput.Get();
    engine::InputField* emailInput = _eventPlayerEmailInput.Get();
    const std::string name = nameInput != nullptr ? nameInput->GetText() : std::string();
    // The button's state may be older than the ranking, so the name is tested once more against
    // the current players.
    if (!rules::IsEventNameStartable(name, RankedPlayerNames()))
        return;
    const std::string email = Trim(emailInput != nullptr ? emailInput->GetText() : std::string());
    // The address was trimmed before, so blanks alone count as empty. On refusal the name and
    // email fields keep their text for correction.
    if (_emailIsUsed && (email.empty() || !app::Validator::EmailIsValid(email)))
    {
        SetActive(_emailError, true);
        return;
    }
    // Both texts are already held in locals, so the fields can be emptied for the next player. The
    // silent setter keeps the name check from running on the empty text.
    if (nameInput != nullptr)
        nameInput->SetTextWithoutNotify("");
    if (emailInput != nullptr)
        emailInput->SetTextWithoutNotify("");
    const engine::Slider* handedness = _eventPlayerHandness.Get();
    // A slider at exactly 0.5 means left-handed; without a slider the player is right-handed.
    const bool isLefty = handedness != nullptr && handedness->Value() <= 0.5f;
    const std::string shortName = rules::MakeShortName(name);
    // Locking comes before the callback: if the callback unlocked the entry itself, a later lock
    // here would undo that.
    SetEventControlsInteractable(false);
    if (OnStartedEventPlayerCallback)
        OnStartedEventPlayerCallback(name, shortName, isLefty, false, nullptr, engine::Color(0.0f, 0.0f, 0.0f, 0.0f),
                                     email);
}

void ChallengeLeaderboard::SetEventControlsInteractable(bool interactable)
{
    if (engine::InputField* name = _eventPlayerNameInput.Get())
        name->SetInteractable(interactable);
    if (engine::InputField* email = _eventPlayerEmailInput.Get())
        email->SetInteractable(interactable);
    if (engine::Slider* handedness = _eventPlayerHandness.Get())
        handedness->SetInteractable(interactable);
    if (engine::Button* start = _startNewEventPlayer.Get())
        start->SetInteractable(interactable);
    SetActive(_blockingPanel, !interactable);
    // The start button was just enabled without regard to the name. This repeats the name check,
    // which needs the name field to be unlocked already, and disables the button again for an
    // empty or taken name.
    if (interactable)
        UpdateEventPanels();
}

void ChallengeLeaderboard::ExportEventLeaderboard()
{
    engine::Button* exportButton = _exportButton.Get();
    // Keeps a second export from starting while one runs. The export callback has to call
    // finished, after a failure too, or the button stays disabled.
    if (exportButton != nullptr)
        exportButton->SetInteractable(false);
    EventLeaderboardData report;
    report.Activity = _eventName + " " + GetChallengeNameByType() + " " +
                      app::LocalizationManager::GetLocalizedString("ChallengeCTP_Challenge");
    report.ActivityId = _historyActivityId;
    report.PointsName = GetCurrentChallengeColumnName();
    report.DateTime = engine::DateTime::Now();
    report.PlayersCount = _scoreCard != nullptr ? static_cast<int>(_scoreCard->RankedPlayers().size()) : 0;
    report.EventItems = _eventLeaderboardItems;
    // The lambda holds a reference and not a raw pointer, because an export may finish after the
    // button is gone; Get() is then tested before use.
    const engine::Ref<engine::Button> button = exportButton;
    auto finished = [button]
    {
        if (engine::Button* live = button.Get())
            live->SetInteractable(true);
    };
    if (!OnExportEventLeaderboardCallback)
    {
        app::AppLog::LogWarning("The event leaderboard report is not available");
        // No callback will report back in this case, so the button is released here.
        finished();
        return;
    }
    OnExportEventLeaderboardCallback(report, finished);
}

// ---- Rows and cells -------------------------------------------------------------------------------

float ChallengeLeaderboard::PlayerResult(int playerIndex) const
{
    // A negative value means "no result" to the states, which test score < 0. Zero would not do,
    // because it can be a real score.
    if (_scoreCard == nullptr || _scoreCard->GetPlayerValidScoresAmount(playerIndex) == 0)
        return -1.0f;
    return _scoreCard->GetHighestScoreByPlayer(playerIndex, _scoringMode);
}

RankItemView* ChallengeLeaderboard::AddRankRow(RankItemView& rowTemplate, engine::SceneObject* parent, bool isHeader)
{
    // Before the first SetUp there is no state to ask, and the single-player layout is used.
    const GAME_TYPE layout = _currentGameState != nullptr ? _currentGameState->GameType() : GAME_TYPE::SINGLE_PLAYER;
    RankItemView* row = RankItemView::CopyOf(rowTemplate, parent);
    row->Init(isHeader, _scoreCard, layout);
    return row;
}

void ChallengeLeaderboard::UpdateShots(const std::vector<float>& scores, float bestScore, POINTS_TYPE pointsType)
{
    // Points also ask for a total, but SetUp makes the total cell only in cumulative mode, which
    // is why totalCell is tested for null below.
    const bool withTotal = pointsType == POINTS_TYPE::POINTS || _scoringMode == data::ChallengeScoringModes::Cumulative;
    std::vector<ShotItemView*> shotCells;
    ShotItemView* totalCell = nullptr;
    // The total is taken out first, so that position i among the remaining cells matches
    // scores[i].
    for (ShotItemView* cell : _shotItemsList)
    {
        if (cell->IsTotal())
            totalCell = cell;
        else
            shotCells.push_back(cell);
    }
    const std::size_t shown = std::min(scores.size(), shotCells.size());
    for (std::size_t i = 0; i < shown; ++i)
    {
        shotCells[i]->SetScore(CGameScoreCard::GetFormattedScore(scores[i], pointsType), pointsType, false);
        // The divider closes the last scored cell: with five cells and two scores, cell 2 gets it
        // and cell 1 loses the one it had after the first shot.
        shotCells[i]->ShowRightDivider(i + 1 == shown);
    }
    // A negative best score means no result yet, and the total cell is then left as it is.
    if (withTotal && totalCell != nullptr && bestScore >= 0.0f)
    {
        totalCell->SetScore(CGameScoreCard::GetFormattedScore(bestScore, pointsType), pointsType, true);
        totalCell->ShowRightDivider(true);
    }
}

void ChallengeLeaderboard::MarkBestShots(const std::vector<float>& scores, float bestScore, POINTS_TYPE pointsType)
{
    // A sum has no single best shot. The loop still runs with marks off, so marks from an earlier
    // call are taken away.
    const bool marks = pointsType != POINTS_TYPE::POINTS && _scoringMode != data::ChallengeScoringModes::Cumulative;
    std::size_t shot = 0;
    for (ShotItemView* cell : _shotItemsList)
    {
        if (cell->IsTotal())
            continue;
        // The best score is matched exactly, so it has to be the unrounded value of a shot. For
        // 210, 245 and 245 with a best of 245, shots 2 and 3 are both marked.
        cell->MarkBestShot(marks && shot < scores.size() && scores[shot] == bestScore);
        ++shot;
    }
}

void ChallengeLeaderboard::QueryTopEight()
{
    // The subtype, the aggregate and the sort direction follow from the rules type, so _rulesType
    // and _scoringMode must be set before the query.
    const std::int32_t subType = rules::ChallengeSubType(_rulesType);
    _topEightScoresList = data::DatabaseManager::GetTopScores(subType, TopEntriesMaxCount,
                                                              rules::TopEightAggregate(_rulesType, _scoringMode),
                                                              _scoringMode, rules::IsDescending(_rulesType));
}

void ChallengeLeaderboard::DestroyRankRows()
{
    for (RankItemView* row : _rankItemsList)
        Discard(row->Owner());
    // The objects are on their way to destruction, so the pointers have to go now; a later loop
    // over the list would otherwise use them.
    _rankItemsList.clear();
    if (_headerRankItem != nullptr)
        Discard(_headerRankItem->Owner());
    // The multi-player state makes a new header only when this is null.
    _headerRankItem = nullptr;
}

void ChallengeLeaderboard::DestroyShotCells()
{
    for (ShotItemView* cell : _shotItemsList)
        Discard(cell->Owner());
    // Emptied at once for the same reason as the rows: the cells behind these pointers are about
    // to be destroyed.
    _shotItemsList.clear();
}

void ChallengeLeaderboard::SetRecordsTopOffset(float top)
{
    engine::RectTransform* rect = _recordsPanel.Get();
    if (rect == nullptr)
        return;
    // Keep the bottom edge and move the top edge `top` pixels below the parent's top.
    const float bottom = rect->anchoredPosition.y - rect->sizeDelta.y * rect->pivot.y;
    const float newTop = -top;
    // Height first, then position, which depends on it. With pivot 0.5, height 200 and y -150 the
    // bottom is -250; a top of 30 gives a height of -30 + 250 = 220 and y = -250 + 110 = -140.
    rect->sizeDelta.y = newTop - bottom;
    rect->anchoredPosition.y = bottom + rect->sizeDelta.y * rect->pivot.y;
}

float ChallengeLeaderboard::RecordsTopOffset() const
{
    const engine::RectTransform* rect = _recordsPanel.Get();
    if (rect == nullptr)
        return 0.0f;
    // The inverse of SetRecordsTopOffset: with y -140, height 220 and pivot 0.5 the top edge is at
    // -30, which gives 30.
    return -(rect->anchoredPosition.y + rect->sizeDelta.y * (1.0f - rect->pivot.y));
}

// ---- A stored challenge ---------------------------------------------------------------------------

void ChallengeLeaderboard::ShowLeaderboardFor(std::int32_t activityId, GAME_RULES_TYPE gameRulesType)
{
    // Kept for the export report, which carries this id.
    _historyActivityId = activityId;
    // Must be set before the branches below, since both stored views read the rules from this
    // field.
    _rulesType = gameRulesType;
    const POINTS_TYPE pointsType = GetPointsType(gameRulesType);
    const std::int32_t subType = rules::ChallengeSubType(gameRulesType);
    switch (data::DatabaseManager::GetActivityGameModeFlag(activityId))
    {
    case 0:
        ShowStoredSinglePlayer(activityId, subType, pointsType);
        break;
    case 1:
        ShowStoredPlayers(activityId, subType, pointsType, GAME_TYPE::EVENT);
        break;
    case 2:
        ShowStoredPlayers(activityId, subType, pointsType, GAME_TYPE::MULTI_PLAYER);
        break;
    // An unknown mode is logged and leaves the rows and the layout as they were.
    default:
        app::AppLog::LogWarning("Unknown game mode of challenge " + std::to_string(activityId));
        break;
    }
}

void ChallengeLeaderboard::ShowStoredSinglePlayer(std::int32_t activityId, std::int32_t subType, POINTS_TYPE pointsType)
{
    data::ChallengeHistoryData history = data::DatabaseManager::GetChallengeHistory(activityId, subType);
    // Sets the scoring mode of target practice to cumulative as well.
    const float bestScore = history.GetBestScore(subType);
    // Read after GetBestScore, because that call can change the mode in the history.
    const data::ChallengeScoringModes mode = history.ScoringMode;
    // An unreadable start time becomes a default date, so the challenge can still be shown.
    const engine::DateTime bestDate = ParseStoredDate(history.ChallengeStartTime).value_or(engine::DateTime());

    std::vector<data::ChallengeTopScore> topScores = data::DatabaseManager::GetChallengeTopScores(
        subType, TopEntriesMaxCount, rules::TopEightAggregate(_rulesType, mode), mode,
        !rules::IsDescending(_rulesType));
    // Drops zero, negative and NaN scores, so the board can have fewer rows than the query
    // returned.
    std::erase_if(topScores, [](const data::ChallengeTopScore& entry) { return !(entry.Score > 0.0f); });

    const std::vector<float>& scores = history.AllShotScores;
    // Replacing the card destroys the previous stored one, to which _scoreCard may still point.
    // Nothing may read _scoreCard until SetUp below has replaced that pointer.
    _storedScoreCard = std::make_unique<CGameScoreCard>();
    // One unnamed player with index 0 is enough, since the single-player state asks the card for
    // that index alone.
    const std::vector<simulation::PLAYER> onePlayer{
        simulation::PLAYER(0, "", "", false, "", engine::Color(0.0f, 0.0f, 0.0f, 0.0f), true, nullptr)};
    _storedScoreCard->SetUp(static_cast<int>(scores.size()), onePlayer, pointsType, history.DistanceToPin);
    SetUp(1, static_cast<int>(scores.size()), _rulesType, _storedScoreCard.get(), mode, GAME_TYPE::SINGLE_PLAYER, "",
          history.DistanceToPin, false);
    // The scores come straight from the history and are not entered in the card. The state's
    // PopulateLeaderboard is therefore not used here: it would replace them with what the card
    // holds.
    _scoreList = scores;
    _bestScore = bestScore;
    _bestShotDate = bestDate;
    UpdateShots(scores, bestScore, pointsType);
    MarkBestShots(scores, bestScore, pointsType);

    RankItemView* rowTemplate = _rankItemMaster.Get();
    // SetUp has just removed the old rows, so this makes one row per remaining entry.
    while (rowTemplate != nullptr && _rankItemsList.size() < topScores.size())
        _rankItemsList.push_back(AddRankRow(*rowTemplate, nullptr, false));
    for (std::size_t i = 0; i < _rankItemsList.size(); ++i)
    {
        RankItemView& row = *_rankItemsList[i];
        row.SetRank(static_cast<int>(i) + 1);
        if (i >= topScores.size())
        {
            row.Clear();
            continue;
        }
        const data::ChallengeTopScore& entry = topScores[i];
        row.SetDistance(DistanceText(entry.DistanceToPin));
        row.SetDate(entry.Date);
        row.SetPoints(CGameScoreCard::GetFormattedScoreWithUnits(entry.Score, pointsType));
        const std::optional<engine::DateTime> date = ParseStoredDate(entry.Date);
        // A row whose date cannot be read is not highlighted, even if its score equals the best.
        row.HighlightAsBest(date && rules::IsThisGamesEntry(entry.Score, *date, bestScore, bestDate));
        row.Owner().SetActive(true);
    }
}

void ChallengeLeaderboard::ShowStoredPlayers(std::int32_t activityId, std::int32_t subType, POINTS_TYPE pointsType,
                                             GAME_TYPE gameType)
{
    const data::ChallengeHistoryEventData history =
        data::DatabaseManager::GetChallengeEventHistory(activityId, subType);
    // The players in the order of their first shot (their index), each with its scores.
    std::vector<const std::pair<simulation::PLAYER, std::vector<float>>*> stored;
    // These are pointers into history, which is const and lives until the method returns, so
    // sorting them moves no player data.
    for (const auto& [name, playerAndScores] : history.PlayersData)
        stored.push_back(&playerAndScores);
    std::sort(stored.begin(), stored.end(),
              [](const auto* a, const auto* b) { return a->first.Index() < b->first.Index(); });

    std::vector<simulation::PLAYER> players;
    int rounds = 0;
    for (std::size_t p = 0; p < stored.size(); ++p)
    {
        const simulation::PLAYER& player = stored[p]->first;
        // Players are numbered anew because the stored indices may have gaps: 0, 2 and 5 become 0,
        // 1 and 2. The same p addresses the player when the scores are entered below.
        players.emplace_back(static_cast<int>(p), player.Name(), player.ShortName(), player.IsLHanded(),
                             player.EventEmail(), player.PlayerColor(), player.IsGuest(), player.PlayerUser());
        // Sized by the player with the most scores, so every stored score has its slot.
        rounds = std::max(rounds, static_cast<int>(stored[p]->second.size()));
    }
    _storedScoreCard = std::make_unique<CGameScoreCard>();
    _storedScoreCard->SetUp(rounds, players, pointsType, history.DistanceToPin);
    const data::ChallengeScoringModes mode = ChallengeSession::EffectiveScoringMode(_rulesType, history.ScoringMode);
    if (gameType == GAME_TYPE::EVENT)
    {
        // The entry count is 0 because the event state makes its rows from the ranking and does
        // not use that number.
        SetUp(0, rounds, _rulesType, _storedScoreCard.get(), mode, GAME_TYPE::EVENT, history.EventName,
              history.DistanceToPin, false);
        // A stored event takes no new players. The lock also holds when PopulateLeaderboard
        // repeats the name check, since that check finds the name field locked.
        SetEventControlsInteractable(false);
    }
    else
    {
        SetUp(static_cast<int>(players.size()), rounds, _rulesType, _storedScoreCard.get(), mode,
              GAME_TYPE::MULTI_PLAYER, "", history.DistanceToPin, false);
    }
    // In the multi-player layout SetUp has already made the rows, but without results; they get
    // their contents below, once the scores are in the card.
    for (std::size_t p = 0; p < stored.size(); ++p)
        for (std::size_t r = 0; r < stored[p]->second.size(); ++r)
            _storedScoreCard->AddTrackSheetScore(static_cast<int>(r), static_cast<int>(p), stored[p]->second[r]);
    // Ranks only after the last score is entered, and uses the mode that SetUp settled on.
    _storedScoreCard->CreateFinalResultsByScore(rules::IsDescending(_rulesType), pointsType, _scoringMode);
    // The state is called directly, so this fills the board without displaying the screen.
    // Multi-player goes straight to the end view for its ties and winner line.
    if (gameType == GAME_TYPE::EVENT)
        _currentGameState->PopulateLeaderboard(0);
    else
        _currentGameState->ShowEndLeaderboard();
}

// ---- Life cycle -----------------------------------------------------------------------------------

void ChallengeLeaderboard::Start() { WireControls(); }

void ChallengeLeaderboard::WireControls()
{
    // Both Init and Start come here. A second pass would add the listeners twice, and one click
    // would then run its handler twice.
    if (_controlsWired)
        return;
    _controlsWired = true;
    // The listeners are stored in the controls and may fire after the screen is gone, so they hold
    // a reference that is tested at each call and not a plain this.
    const engine::Ref<ChallengeLeaderboard> self(this);
    if (engine::Button* start = _startNewEventPlayer.Get())
        start->onClick.AddListener(
            [self]
            {
                if (ChallengeLeaderboard* live = self.Get())
                    live->OnStartEventPlayer();
            });
    if (engine::InputField* name = _eventPlayerNameInput.Get())
        name->onValueChanged.AddListener(
            [self](const std::string& text)
            {
                if (ChallengeLeaderboard* live = self.Get())
                    live->OnEventPlayerNameChanged(text);
            });
    if (engine::InputField* email = _eventPlayerEmailInput.Get())
        email->onValueChanged.AddListener(
            [self](const std::string& text)
            {
                if (ChallengeLeaderboard* live = self.Get())
                    live->OnEventPlayerEmailChange(text);
            });
    if (engine::Button* exportButton = _exportButton.Get())
        exportButton->onClick.AddListener(
            [self]
            {
                if (ChallengeLeaderboard* live = self.Get())
                    live->ExportEventLeaderboard();
            });
}

void ChallengeLeaderboard::RemapReferences(const engine::CloneMap& map)
{
    // The base class remaps its own references first. The fields below were copied from the source
    // screen and would go on changing its controls. Models and callbacks are not remapped, so the
    // copy keeps those it was given.
    UIScreen::RemapReferences(map);
    _shotItemMaster = map.Remap(_shotItemMaster);
    _rankItemMaster = map.Remap(_rankItemMaster);
    _mainHeaderSPTxt = map.Remap(_mainHeaderSPTxt);
    _scoringModeHeader = map.Remap(_scoringModeHeader);
    _panelSP = map.Remap(_panelSP);
    _panelMP = map.Remap(_panelMP);
    _panelEvent = map.Remap(_panelEvent);
    _winnerPlayerTxt = map.Remap(_winnerPlayerTxt);
    _recordsPanel = map.Remap(_recordsPanel);
    _eventHeader = map.Remap(_eventHeader);
    _eventCountPlayersText = map.Remap(_eventCountPlayersText);
    _eventPlayerNameInput = map.Remap(_eventPlayerNameInput);
    _eventPlayerEmailInput = map.Remap(_eventPlayerEmailInput);
    _eventPlayerHandness = map.Remap(_eventPlayerHandness);
    _startNewEventPlayer = map.Remap(_startNewEventPlayer);
    _eventScrollItemView = map.Remap(_eventScrollItemView);
    _blockingPanel = map.Remap(_blockingPanel);
    _emailError = map.Remap(_emailError);
    _eventDistanceHeaderText = map.Remap(_eventDistanceHeaderText);
    _exportButton = map.Remap(_exportButton);
    _nameAlertMessage = map.Remap(_nameAlertMessage);
    _rankRowsParentMP = map.Remap(_rankRowsParentMP);
}

} // namespace games::challenges
