#pragma once

#include "app/screens/UIScreen.h"
#include "data/ChallengeRecords.h"
#include "engine/core/Object.h"
#include "engine/format/DateTime.h"
#include "engine/math/Color.h"
#include "games/challenges/CGameScoreCard.h"
#include "games/challenges/leaderboard/EventLeaderboardItem.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data
{
class User;
}

namespace engine
{
class Button;
class Image;
class InputField;
class RectTransform;
class SceneObject;
class Slider;
class Text;
} // namespace engine

namespace simulation
{
class FlightsModel;
}

namespace games::challenges
{

class RankItemView;
class ShotItemView;

/// The full-screen leaderboard of a challenge. Three layouts, one per player arrangement, each run
/// by a state object: single player (the game's shots and the player's best eight stored
/// challenges), multi-player (one row per player in ranking order, then the winner or a draw) and
/// event (one row per event player and the entry of the next walk-up player).
///
/// The range makes one per challenge and fills it after every shot; the session history opens it
/// to show a stored challenge in the layout it was played in. Main thread only.
class ChallengeLeaderboard : public engine::Cloneable<ChallengeLeaderboard, app::UIScreen>
{
  public:
    ChallengeLeaderboard();
    /// A copy keeps the scene parts (moved onto the copied tree) and starts without rows or state.
    ChallengeLeaderboard(const ChallengeLeaderboard& other);
    ~ChallengeLeaderboard() override;

    static constexpr std::string_view HeaderSP = "ChallengesMisc_FinalResults";
    static constexpr std::string_view TotalHeader = "TOTAL";
    static constexpr int TopEntriesMaxCount = 8;
    static constexpr float RecordsTopAnchorMP = 185.0f;

    /// (name, short name, is left-handed, is guest, user, colour, e-mail): a walk-up event player
    /// starts; the game controller sets it to its add-player operation.
    using StartedEventPlayerCallback =
        std::function<void(const std::string& name, const std::string& shortName, bool isLefty, bool isGuest,
                           data::User* user, const engine::Color& color, const std::string& email)>;
    /// The event list is to be exported as a report; `finished` enables the export button again.
    using ExportEventLeaderboardCallback =
        std::function<void(const EventLeaderboardData& data, std::function<void()> finished)>;

    /// The layout state: one per player arrangement, replaced at every `SetUp`.
    class CurrentGameState
    {
      public:
        virtual ~CurrentGameState() = default;

        /// 1 single player, 2 multi-player, 3 event; any other value throws
        /// `std::invalid_argument` "{0} not found" with the arrangement's name.
        [[nodiscard]] static std::unique_ptr<CurrentGameState> Create(simulation::GAME_TYPE type,
                                                                      ChallengeLeaderboard& leaderboard);

        [[nodiscard]] virtual simulation::GAME_TYPE GameType() const = 0;
        virtual void SetUp(float distanceToPin, const std::string& eventName, bool enableEmail) = 0;
        virtual void ShowTopEight() = 0;
        virtual void ShowEndLeaderboard() = 0;
        virtual void PopulateLeaderboard(int entriesToDisplay) = 0;
        virtual void ResetUI() = 0;

      protected:
        explicit CurrentGameState(ChallengeLeaderboard& leaderboard) : Leaderboard(leaderboard) {}
        ChallengeLeaderboard& Leaderboard;
    };

    /// Set by the game controller: its add-player operation.
    StartedEventPlayerCallback OnStartedEventPlayerCallback;
    /// Set by the game controller: its exit request (the end leaderboard closed with back).
    std::function<void()> OnCloseButtonClickedCallback;
    /// Set by whoever builds the event report; without it the export button only logs.
    ExportEventLeaderboardCallback OnExportEventLeaderboardCallback;

    /// Sets the models shared by every leaderboard of the process (any may be null: the history
    /// passes only the game-type model) and turns the handedness switch to right-handed.
    void Init(simulation::FlightsModel* flights, simulation::GameTypeModel* gameTypeModel,
              simulation::GameModel* gameModel);
    /// The flights model given to `Init` (null for a stored challenge).
    [[nodiscard]] simulation::FlightsModel* Flights() const { return _flights; }
    /// Destroys every rank row, every shot cell and the header row.
    void InitShow();
    /// Starts a game's layout. `scoreCard` is not owned and must outlive the leaderboard's use of it.
    void SetUp(int entries, int rounds, simulation::GAME_RULES_TYPE rulesType, CGameScoreCard* scoreCard,
               data::ChallengeScoringModes scoringMode, simulation::GAME_TYPE gameType, const std::string& eventName,
               float distanceToPin, bool enableEmail);
    /// After a scored shot: ranks the card and fills the layout.
    void PopulateLeaderboard(int entriesToDisplay, bool sortDescending, POINTS_TYPE pointsType);
    /// At game over: the layout's end view, then the screen is shown.
    void ShowEndLeaderboard();
    /// Shows (pushed on the screen navigator) or hides the screen.
    void DisplayScreen(bool display);
    /// Clears and hides every rank row, then the layout's reset.
    void ResetUI();
    [[nodiscard]] bool IsActive() const;

    /// Shows a stored challenge from the session history, in the layout it was played in.
    void ShowLeaderboardFor(std::int32_t activityId, simulation::GAME_RULES_TYPE gameRulesType);

    void Show() override;
    /// At game over the back key raises the close callback and keeps the screen open.
    [[nodiscard]] bool OnClose() override;

    // Texts.
    [[nodiscard]] std::string GetChallengeNameByType() const;
    [[nodiscard]] std::string GetCurrentChallengeColumnName() const;
    [[nodiscard]] static std::string GetFormattedScoringMode(data::ChallengeScoringModes mode);
    [[nodiscard]] static POINTS_TYPE GetPointsType(simulation::GAME_RULES_TYPE rulesType);

    // Walk-up entry of an event (wired to the controls when the screen starts).
    void OnStartEventPlayer();
    void OnEventPlayerNameChanged(const std::string& name);
    void OnEventPlayerEmailChange(const std::string& email);
    void ExportEventLeaderboard();
    void SetEventControlsInteractable(bool interactable);

    /// Builds the screen, hidden, with its three layouts and row templates under `canvas`.
    static ChallengeLeaderboard* Build(engine::SceneObject& canvas);

    // What is shown, for the range's HUD, the script driver and tests.
    [[nodiscard]] CurrentGameState* GameState() const { return _currentGameState.get(); }
    [[nodiscard]] const CGameScoreCard* ScoreCard() const { return _scoreCard; }
    [[nodiscard]] const std::vector<RankItemView*>& RankItems() const { return _rankItemsList; }
    [[nodiscard]] RankItemView* HeaderRankItem() const { return _headerRankItem; }
    [[nodiscard]] const std::vector<ShotItemView*>& ShotItems() const { return _shotItemsList; }
    [[nodiscard]] const std::vector<EventLeaderboardItem>& EventItems() const { return _eventLeaderboardItems; }
    [[nodiscard]] float BestScore() const { return _bestScore; }

    // Scene parts, set when the screen is built.
    engine::Ref<ShotItemView> _shotItemMaster;
    engine::Ref<RankItemView> _rankItemMaster;
    engine::Ref<engine::Text> _mainHeaderSPTxt;
    engine::Ref<engine::Text> _scoringModeHeader;
    engine::Ref<engine::SceneObject> _panelSP;
    engine::Ref<engine::SceneObject> _panelMP;
    engine::Ref<engine::SceneObject> _panelEvent;
    engine::Ref<engine::Text> _winnerPlayerTxt;
    engine::Ref<engine::RectTransform> _recordsPanel;
    engine::Ref<engine::Text> _eventHeader;
    engine::Ref<engine::Text> _eventCountPlayersText;
    engine::Ref<engine::InputField> _eventPlayerNameInput;
    engine::Ref<engine::InputField> _eventPlayerEmailInput;
    engine::Ref<engine::Slider> _eventPlayerHandness;
    engine::Ref<engine::Button> _startNewEventPlayer;
    engine::Ref<RankItemView> _eventScrollItemView;
    engine::Ref<engine::SceneObject> _blockingPanel;
    engine::Ref<engine::SceneObject> _emailError;
    engine::Ref<engine::Text> _eventDistanceHeaderText;
    engine::Ref<engine::Button> _exportButton;
    engine::Ref<engine::SceneObject> _nameAlertMessage;
    /// Where the multi-player rows go (the single-player rows go beside the rank-row template).
    engine::Ref<engine::SceneObject> _rankRowsParentMP;

    /// The records area's top offset, pixels.
    [[nodiscard]] float RecordsTopOffset() const;

  protected:
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    friend class SingleplayerGame;
    friend class MultiplayerGame;
    friend class EventGame;

    void ShowStoredSinglePlayer(std::int32_t activityId, std::int32_t subType, POINTS_TYPE pointsType);
    void ShowStoredPlayers(std::int32_t activityId, std::int32_t subType, POINTS_TYPE pointsType,
                           simulation::GAME_TYPE gameType);
    void QueryTopEight();
    void DestroyRankRows();
    void DestroyShotCells();
    void SetRecordsTopOffset(float top);
    /// The player's result, or -1 while the player has no scored shot.
    [[nodiscard]] float PlayerResult(int playerIndex) const;
    [[nodiscard]] RankItemView* AddRankRow(RankItemView& rowTemplate, engine::SceneObject* parent, bool isHeader);
    void UpdateShots(const std::vector<float>& scores, float bestScore, POINTS_TYPE pointsType);
    void MarkBestShots(const std::vector<float>& scores, float bestScore, POINTS_TYPE pointsType);
    void UpdateEventPanels();
    /// Wires the entry's controls once (from `Init` or the first frame, whichever comes first).
    void WireControls();
    [[nodiscard]] std::vector<std::string> RankedPlayerNames() const;

    std::vector<EventLeaderboardItem> _eventLeaderboardItems;
    std::string _eventName;
    std::int32_t _historyActivityId = 0;
    bool _emailIsUsed = false;
    bool _controlsWired = false;
    std::unique_ptr<CurrentGameState> _currentGameState;
    simulation::GAME_RULES_TYPE _rulesType = simulation::GAME_RULES_TYPE::ClosestToPin;
    int _roundsNumber = 0;
    int _dataEntries = 0;
    data::ChallengeScoringModes _scoringMode = data::ChallengeScoringModes::TopScore;
    std::vector<ShotItemView*> _shotItemsList;
    std::vector<RankItemView*> _rankItemsList;
    RankItemView* _headerRankItem = nullptr;
    std::optional<std::vector<data::ScoreListObject>> _topEightScoresList;
    float _bestScore = 0.0f;
    engine::DateTime _bestShotDate;
    std::vector<float> _scoreList;
    CGameScoreCard* _scoreCard = nullptr;
    /// A card of its own for a stored challenge shown from the history.
    std::unique_ptr<CGameScoreCard> _storedScoreCard;

    // Not owned; kept per screen so a leaderboard of a closed range scene never reaches them.
    simulation::FlightsModel* _flights = nullptr;
    simulation::GameTypeModel* _gameTypeModel = nullptr;
    simulation::GameModel* _gameModel = nullptr;
};

} // namespace games::challenges
