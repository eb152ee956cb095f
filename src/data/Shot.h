#pragma once

#include "data/mapper/DataEntry.h"
#include "engine/format/DateTime.h"
#include "simulation/clubs/ClubInfo.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace data
{

class Activity;
class User;

/// The stored form of one shot, a row of the table "Shot": its activity and user, the measured
/// launch and spin values, the simulated distances, the club, the game score, the landing
/// positions, a partner club sensor's values and the synchronisation flags. The id is the launch
/// monitor's shot number. Speeds in mph, angles in degrees, spins in rpm, distances in yards,
/// flight time in seconds.
class Shot : public DataEntry
{
  public:
    /// The longest club name the server accepts.
    static constexpr std::size_t ClubNameServerCap = 16;

    Shot() : Shot(0) {}
    explicit Shot(std::int32_t id) : DataEntry(id) {}

    [[nodiscard]] static const RecordType& StaticType();
    [[nodiscard]] const RecordType& Type() const override { return StaticType(); }

    /// The owning activity. Setting it detaches the shot from the old activity's shot table and
    /// adds it to the new one's (the shot must be a shared record for that).
    [[nodiscard]] std::shared_ptr<data::Activity> Activity() const { return _activity; }
    void SetActivity(std::shared_ptr<data::Activity> activity);
    [[nodiscard]] std::shared_ptr<data::User> User() const { return _user; }
    void SetUser(std::shared_ptr<data::User> user) { _user = std::move(user); }

    /// The activity's device serial; without activity the connected device's.
    [[nodiscard]] std::string Esn() const;
    /// The user's account id; empty without user.
    [[nodiscard]] std::string MorvaneId() const;

    /// The club description: the cached one, else resolved by club name, then club type id,
    /// else the undefined club; brand and model from the user's club or the shot's own columns.
    [[nodiscard]] simulation::ClubInfo ClubInfo() const;
    /// Caches the description and copies its name, id, brand, model and user club id.
    void SetClubInfo(const simulation::ClubInfo& clubInfo);

    /// `ClubName` in the server's form ("°" as "%B0", "#" as "%23", at most 16 characters).
    [[nodiscard]] std::string ClubNameToSync() const { return ConvertClubNameToServerSafe(ClubName); }
    void SetClubNameToSync(std::string_view text) { ClubName = ConvertClubNameFromServerSafe(text); }
    [[nodiscard]] static std::string ConvertClubNameToServerSafe(std::string_view text);
    [[nodiscard]] static std::string ConvertClubNameFromServerSafe(std::string_view text);

    /// A pulled score: fills `Score` only where none was recorded (value 0 or more, `Score` below 0).
    void SetChallengeScore(float value);
    /// Distance of the resting ball from the pin.
    [[nodiscard]] float DistanceToPin() const;

    std::int32_t CustomerId = 0;
    std::string DeviceTimeStamp;
    std::int32_t HoleNumber = 0;
    std::string UnitOfMeasure;
    std::int32_t NumberInActivity = 0;
    std::int32_t ChallengeScoreDetail = 0;
    float TargetDistance = 0.0f;
    std::string Dexterity;
    float ClubHeadSpeed = 0.0f;
    float ClubHeadSpeedConfidence = 0.0f;
    float BallSpeed = 0.0f;
    float VerticalLaunchAngle = 0.0f;
    float HorizontalLaunchAngle = 0.0f;
    float BackSpin = 0.0f;
    float SideSpin = 0.0f;
    float CarryDistance = 0.0f;
    float RollDistance = 0.0f;
    /// Carry plus roll; the sort key of stored shots.
    float TotalDistance = 0.0f;
    float Offline = 0.0f;
    /// Apex height.
    float Altitude = 0.0f;
    float SmashFactor = 0.0f;
    float AngleOfAttack = 0.0f;
    float DynamicLoft = 0.0f;
    float FaceAngle = 0.0f;
    float SwingPath = 0.0f;
    float FlightTime = 0.0f;
    float DescentAngle = 0.0f;
    bool IsFavorite = false;
    float GameXStart = 0.0f;
    float GameYStart = 0.0f;
    engine::DateTime ShotDate;
    /// Catalogue club id such as "DR".
    std::string ClubTypeId;
    std::string ClubName;
    std::string ClubBrand;
    std::string ClubModel;
    /// Id of the user's own club; 0 when none.
    std::int32_t UserClubId = 0;
    /// Game score; -1 means none.
    float Score = -1.0f;
    float XOffset = 0.0f;
    float YOffset = 0.0f;
    /// Landing and resting points on the range's ground, yards (lateral, downrange).
    float CarryPosX = 0.0f;
    float CarryPosY = 0.0f;
    float TotalPosX = 0.0f;
    float TotalPosY = 0.0f;
    std::int32_t CourseConditionId = 0;
    /// The shot's weather as JSON text.
    std::string WeatherData;
    std::string RemoteId3p;
    std::string PartnerId3p;
    std::optional<float> ClubHeadSpeed3p;
    std::optional<float> AttackAngle3p;
    std::optional<float> FaceAngle3p;
    std::optional<float> SwingPath3p;
    std::optional<float> DynamicLoft3p;
    std::string JsonStr3p;
    /// A `SwingTypes` value: quarter 0, half 1, three quarters 2, full 3.
    std::int32_t SwingLength = 3;
    std::string EventPlayer;
    std::string EventPlayerEmail;
    float FaceToPath = 0.0f;
    float ClubPath = 0.0f;
    float VerticalImpact = 0.0f;
    float HorizontalImpact = 0.0f;
    float FaceToTarget = 0.0f;
    float ShotScore = 0.0f;
    /// Whether the shot counts for shot-score averages.
    bool IsIncludeShotScore = false;

  private:
    friend class Activity;

    std::shared_ptr<data::Activity> _activity;
    std::shared_ptr<data::User> _user;
    mutable std::optional<simulation::ClubInfo> _clubInfo;
};

} // namespace data
