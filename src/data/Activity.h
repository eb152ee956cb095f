#pragma once

#include "data/mapper/DataEntry.h"
#include "engine/format/DateTime.h"
#include "simulation/game/models/GameTypeModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace data
{

class Session;
class Shot;

/// The stored form of one game or practice run inside a session, a row of the table "Activity".
/// A game-improvement main activity holds one sub-activity per target (`Parent`). The activity
/// keeps its shots and direct sub-activities in memory, and both sides of each link agree.
///
/// Around every save it converts old type ids to the current scheme, copies the swing type of its
/// additional data into its shots and rewrites older forms of its additional data.
class Activity : public DataEntry
{
  public:
    enum class Type : std::int32_t
    {
        Practice = 101,
        Challenges = 102,
        GameImprovements = 103,
    };
    enum class PracticeSubType : std::int32_t
    {
        Practice = 101,
        PracticeGreen = 201,
    };
    enum class ChallengesSubType : std::int32_t
    {
        ClosestToPin = 101,
        LongestDrive = 102,
        TargetPractice = 103,
    };
    enum class GameImprovementsSubType : std::int32_t
    {
        SkillsAssessmentMain = 101,
        BagMappingMain = 102,
        WedgeMatrixMain = 103,
        SkillsAssessmentSubActivity = 201,
        BagMappingSubActivity = 202,
        WedgeMatrixSubActivity = 203,
    };

    Activity() : Activity(0) {}
    explicit Activity(std::int32_t id) : DataEntry(id) {}

    [[nodiscard]] static const RecordType& StaticType();
    [[nodiscard]] const RecordType& Type() const override { return StaticType(); }

    /// The owning session; setting it moves the activity between the sessions' tables.
    [[nodiscard]] std::shared_ptr<data::Session> Session() const { return _session; }
    void SetSession(std::shared_ptr<data::Session> session);
    /// The session's uuid; empty without session.
    [[nodiscard]] std::string SessionUuid() const;
    /// Attaches the stored session with that uuid (any letter case), or detaches when none.
    void SetSessionUuid(const std::string& uuid);
    /// The main activity of a group; setting it moves this activity between the parents'
    /// sub-activity tables.
    [[nodiscard]] std::shared_ptr<Activity> Parent() const { return _parent; }
    void SetParent(std::shared_ptr<Activity> parent);

    /// The connected device's firmware version, written with every save.
    [[nodiscard]] static std::string FirmwareVersion();
    /// The application's version with its platform.
    [[nodiscard]] static std::string SoftwareVersion();
    /// "update" once the row is on the server, else "add".
    [[nodiscard]] std::string Action() const { return IsOnServer ? "update" : "add"; }
    /// Whole seconds from start to end, truncated toward zero.
    [[nodiscard]] std::int32_t Duration() const;
    /// `GameModeFlag` above 0. Setting true makes it 1 (event); false makes 1 into 0 and leaves a
    /// multi-player challenge (2) alone.
    [[nodiscard]] bool IsEvent() const { return GameModeFlag > 0; }
    void SetIsEvent(bool isEvent);

    /// The shots and direct sub-activities, in the order they were added.
    [[nodiscard]] std::vector<std::shared_ptr<Shot>> Shots() const;
    [[nodiscard]] std::vector<std::shared_ptr<Activity>> Subactivities() const;
    /// The newest shot still alive, or none; without copying the shot list.
    [[nodiscard]] std::shared_ptr<Shot> LastShot() const;
    /// The one-based place of a shot among the live shots, in the order they were added; 0 when
    /// the activity does not hold it. Searches from the newest shot, which is where a new one is.
    [[nodiscard]] std::int32_t ShotNumberOf(std::int32_t shotId) const;
    /// The activity itself when asked, then every descendant (depth-first from a stack).
    [[nodiscard]] std::vector<std::shared_ptr<Activity>> GetSubactivitiesRecursively(bool includeCurrent);

    /// Keep the shot table and the shot's `Activity` consistent. Throw `DataEntryException`
    /// "Shot with ID {0} is already added to activity with ID {1}" / "... is not added ...".
    void AddShot(Shot& shot);
    void RemoveShot(Shot& shot);

    void WillBeSavedToDatabase() override;
    void WasSavedToDatabase() override;

    /// Game rules to stored ids; `NotSupportedException` "Game rules type {0} is not supported".
    [[nodiscard]] static std::int32_t GetTypeIdForGameRulesType(simulation::GAME_RULES_TYPE rules);
    [[nodiscard]] static std::int32_t GetSubTypeIdForGameRulesType(simulation::GAME_RULES_TYPE rules);
    /// `ArgumentException` "Game rules type {0} has no match for challenges sub types" outside 2 to 4.
    [[nodiscard]] static ChallengesSubType GetChallengesSubTypeForGameRulesType(simulation::GAME_RULES_TYPE rules);
    [[nodiscard]] static simulation::GAME_RULES_TYPE GetGameRulesForTypeId(std::int32_t typeId, std::int32_t subTypeId);

    std::string Esn;
    std::int32_t TypeId = 0;
    std::int32_t SubTypeId = 0;
    std::string CourseId;
    std::string CourseConditionsId;
    std::string TeePositionId;
    /// Yards to the target of a challenge.
    float DistanceToTarget = 0.0f;
    float MinTargetDistance = 0.0f;
    float MaxTargetDistance = 0.0f;
    engine::DateTime StartTime;
    engine::DateTime EndTime;
    /// Mode-specific JSON, every double quote written as backslash and double quote.
    std::string AdditionalData;
    std::string EventName;
    /// `GameModeFlags`: regular 0, event 1, multi-player challenge 2.
    std::int32_t GameModeFlag = 0;
    /// The activity's shots count for the shot score.
    bool IsIncludeShotScore = true;

  private:
    friend class Session;

    void ConvertOldTypeIds();
    void CopySwingTypeIntoShots();
    void CorrectGameModeFlag();
    void CorrectAdditionalData();

    std::shared_ptr<data::Session> _session;
    std::shared_ptr<Activity> _parent;
    // Children are held weakly: the identity map owns the records, and a child holds its parent.
    std::vector<std::pair<std::int32_t, std::weak_ptr<DataEntry>>> _shots;
    std::vector<std::pair<std::int32_t, std::weak_ptr<DataEntry>>> _subactivities;
};

} // namespace data
