/*
 * Copies a shot's values field by field between the flight record and the stored row. From record
 * to row, `Convert` takes the shared row for the shot id and lets `Fill` write into it; from row
 * to record, the other `Convert` builds a new record by value. The two field lists mirror each
 * other, so a field added to only one of them is lost on the way from record to row and back.
 */
#include "data/ShotFlightDataConverter.h"

#include "data/Activity.h"

namespace data::Converters
{

std::shared_ptr<Shot> ShotFlightDataConverter::Convert(const simulation::TFlightData& flightData) const
{
    // The shot id is the key: converting two records with the same `esnShotId` fills the same
    // shared row twice, and whoever already holds that row sees the new values.
    std::shared_ptr<Shot> shot = DataEntry::GetInstance<Shot>(flightData.esnShotId);
    Fill(*shot, flightData);
    return shot;
}

void ShotFlightDataConverter::Fill(Shot& target, const simulation::TFlightData& flightData) const
{
    Shot* shot = &target;
    shot->BackSpin = flightData.backSpin;
    shot->BallSpeed = flightData.totalSpeedMPH;
    shot->VerticalLaunchAngle = flightData.launchAngle;
    shot->HorizontalLaunchAngle = flightData.side;
    shot->DescentAngle = flightData.descentAngle;
    shot->SideSpin = flightData.sideSpin;
    // Not taken from the record but fixed; filling an existing row again sets its hole number back
    // to 0.
    shot->HoleNumber = 0;
    shot->UnitOfMeasure = "I";
    shot->ClubHeadSpeed = flightData.clubSpeed;
    shot->ClubHeadSpeedConfidence = flightData.clubSpeedConfidence;
    shot->CarryDistance = flightData.carry;
    shot->RollDistance = flightData.roll;
    // The total is derived here, so carry 250 and roll 12.5 store 262.5; the way back copies only
    // carry and roll.
    shot->TotalDistance = flightData.carry + flightData.roll;
    shot->Offline = flightData.offline;
    shot->Altitude = flightData.maxHeight;
    shot->SmashFactor = flightData.smashFactor;
    shot->AngleOfAttack = flightData.attackAngle;
    shot->DynamicLoft = flightData.dynamicLoft;
    shot->FaceAngle = flightData.faceAngle;
    shot->SwingPath = flightData.swingPath;
    shot->IsFavorite = false;
    shot->FlightTime = flightData.travelTime;
    // Also writes the club's name, type id, brand, model and user club id, which is why those
    // columns are not assigned one by one here.
    shot->SetClubInfo(flightData.ClubInfo);
    shot->ShotDate = flightData.dateOfHit;
    // Exactly "L" means left-handed on the way back; any other text, the empty one included, reads
    // as right-handed.
    shot->Dexterity = flightData.isLefty ? "L" : "R";
    shot->GameXStart = 0.0f;
    shot->GameYStart = 0.0f;
    shot->CarryPosX = flightData.carryPosX;
    shot->CarryPosY = flightData.carryPosY;
    shot->TotalPosX = flightData.totalPosX;
    shot->TotalPosY = flightData.totalPosY;
    shot->CourseConditionId = flightData.courseConditionId;
    shot->TargetDistance = flightData.targetDistance;
    shot->RemoteId3p = flightData.remoteId3p;
    shot->PartnerId3p = flightData.partnerId3p;
    // The partner values are optional on both sides, so an absent one stays absent and does not
    // become a measured 0.
    shot->ClubHeadSpeed3p = flightData.clubHeadSpeed3p;
    shot->AttackAngle3p = flightData.attackAngle3p;
    // The partner's face angle travels in the record's faceToPath3p.
    shot->FaceAngle3p = flightData.faceToPath3p;
    shot->SwingPath3p = flightData.swingPath3p;
    shot->DynamicLoft3p = flightData.dynamicLoft3p;
    shot->WeatherData = flightData.weatherDataJson;
    shot->SwingLength = flightData.swingLength;
    shot->EventPlayer = flightData.eventPlayer;
    shot->EventPlayerEmail = flightData.eventPlayerEmail;
    shot->FaceToPath = flightData.faceToPath;
    shot->ClubPath = flightData.clubPath;
    shot->FaceToTarget = flightData.faceToTarget;
    shot->ShotScore = flightData.shotScore;
    shot->VerticalImpact = flightData.verticalImpact;
    shot->HorizontalImpact = flightData.horizontalImpact;
    shot->IsIncludeShotScore = flightData.isIncludeShotScore;
}

// Starts from a default record, so what the row does not supply, such as the serial of a shot
// without activity, keeps the record's default.
simulation::TFlightData ShotFlightDataConverter::Convert(const Shot& shot) const
{
    simulation::TFlightData flightData;
    flightData.esnShotId = shot.Id;
    // The serial of the unit that measured the shot, as its activity stored it: exports take the
    // unit edition's layout from it.
    if (const std::shared_ptr<Activity> activity = shot.Activity())
        flightData.ESN = activity->Esn;
    flightData.backSpin = shot.BackSpin;
    flightData.totalSpeedMPH = shot.BallSpeed;
    flightData.launchAngle = shot.VerticalLaunchAngle;
    // One stored angle feeds two record fields: a row with 2.5 gives both `horizontalAngle` and
    // `side` 2.5, while `Fill` reads only `side`.
    flightData.horizontalAngle = shot.HorizontalLaunchAngle;
    flightData.side = shot.HorizontalLaunchAngle;
    flightData.descentAngle = shot.DescentAngle;
    flightData.sideSpin = shot.SideSpin;
    flightData.clubSpeed = shot.ClubHeadSpeed;
    flightData.clubSpeedConfidence = shot.ClubHeadSpeedConfidence;
    flightData.carry = shot.CarryDistance;
    flightData.roll = shot.RollDistance;
    flightData.offline = shot.Offline;
    flightData.maxHeight = shot.Altitude;
    flightData.smashFactor = shot.SmashFactor;
    flightData.attackAngle = shot.AngleOfAttack;
    flightData.dynamicLoft = shot.DynamicLoft;
    flightData.faceAngle = shot.FaceAngle;
    flightData.swingPath = shot.SwingPath;
    flightData.travelTime = shot.FlightTime;
    // Asked through the method, not the columns, so a row without a cached description still
    // yields a resolved club.
    flightData.ClubInfo = shot.ClubInfo();
    flightData.dateOfHit = shot.ShotDate;
    flightData.isLefty = shot.Dexterity == "L";
    flightData.carryPosX = shot.CarryPosX;
    flightData.carryPosY = shot.CarryPosY;
    flightData.totalPosX = shot.TotalPosX;
    flightData.totalPosY = shot.TotalPosY;
    flightData.courseConditionId = shot.CourseConditionId;
    flightData.targetDistance = shot.TargetDistance;
    flightData.remoteId3p = shot.RemoteId3p;
    flightData.partnerId3p = shot.PartnerId3p;
    flightData.clubHeadSpeed3p = shot.ClubHeadSpeed3p;
    flightData.attackAngle3p = shot.AttackAngle3p;
    flightData.dynamicLoft3p = shot.DynamicLoft3p;
    flightData.swingPath3p = shot.SwingPath3p;
    flightData.faceToPath3p = shot.FaceAngle3p;
    flightData.weatherDataJson = shot.WeatherData;
    flightData.swingLength = shot.SwingLength;
    flightData.eventPlayer = shot.EventPlayer;
    flightData.eventPlayerEmail = shot.EventPlayerEmail;
    flightData.faceToPath = shot.FaceToPath;
    flightData.clubPath = shot.ClubPath;
    flightData.faceToTarget = shot.FaceToTarget;
    flightData.shotScore = shot.ShotScore;
    flightData.verticalImpact = shot.VerticalImpact;
    flightData.horizontalImpact = shot.HorizontalImpact;
    flightData.isIncludeShotScore = shot.IsIncludeShotScore;
    return flightData;
}

} // namespace data::Converters
