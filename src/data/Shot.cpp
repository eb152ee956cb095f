/*
 * Describes the shot record as a list of named properties, registers that type at program start
 * and implements the parts of a shot that are more than plain fields. Some properties go straight
 * to a member, others through the methods below, so loading a record by way of them also keeps the
 * activity link and the score rule in force. The club is held twice, as flat fields and as a
 * cached ClubInfo, which SetClubInfo and ClubInfo keep in step. Two converters translate club
 * names to and from the form the server takes.
 */
#include "data/Shot.h"

#include "app/log/AppLog.h"
#include "data/Activity.h"
#include "data/User.h"
#include "data/UserClub.h"
#include "data/mapper/CurrentDevice.h"
#include "data/mapper/PropertyBuilders.h"
#include "data/mapper/TableAccess.h"
#include "engine/format/Format.h"
#include "simulation/clubs/Club.h"

#include <cmath>

namespace data
{

namespace
{

using properties::Accessor;
using properties::C;
using properties::Field;
using properties::Reference;
using properties::S;

// Builds the full list anew on each call; StaticType calls it once and keeps the result. Field
// entries point at a member directly, while Accessor and Reference entries take a getter and a
// setter, with {} where one direction is not offered.
std::vector<PropertyInfo> ShotProperties()
{
    std::vector<PropertyInfo> p;
    p.push_back(properties::BaseId(S("shotId")));
    // Assigning goes through SetActivity and not to the member, so the shot lists of the old and
    // the new activity follow.
    p.push_back(Reference<Shot, data::Activity>(
        "Activity", [](const Shot& s) { return s.Activity(); },
        [](Shot& s, std::shared_ptr<data::Activity> a) { s.SetActivity(std::move(a)); }, C("activityId"),
        S("esnActivityId")));
    // Has a getter only, since the value is worked out from the activity or the current device and
    // there is no member to assign.
    p.push_back(Accessor<Shot, std::string>("Esn", [](const Shot& s) { return s.Esn(); }, {}, std::nullopt, S("ESN")));
    p.push_back(Reference<Shot, data::User>(
        "User", [](const Shot& s) { return s.User(); },
        [](Shot& s, std::shared_ptr<data::User> u) { s.SetUser(std::move(u)); }, C("userId")));
    p.push_back(Field("CustomerId", &Shot::CustomerId, C("customerId")));
    // Getter only as well: the value belongs to the user, so it changes by giving the shot another
    // user.
    p.push_back(Accessor<Shot, std::string>("MorvaneId", [](const Shot& s) { return s.MorvaneId(); }, {},
                                            C("morvaneId")));
    p.push_back(Field("DeviceTimeStamp", &Shot::DeviceTimeStamp, C("deviceTimeStamp"), S("device_TimeStamp")));
    p.push_back(Field("HoleNumber", &Shot::HoleNumber, C("holeNumber"), S("holeNumber")));
    p.push_back(Field("UnitOfMeasure", &Shot::UnitOfMeasure, C("UOM"), S("UOM")));
    p.push_back(Field("NumberInActivity", &Shot::NumberInActivity, C("shotNumber"), S("shotNumber")));
    p.push_back(Field("ChallengeScoreDetail", &Shot::ChallengeScoreDetail, C("challengeScoreDetail"),
                      S("challengeScoreDetail")));
    p.push_back(Field("TargetDistance", &Shot::TargetDistance, C("targetDistance"), S("targetDistance")));
    p.push_back(Field("Dexterity", &Shot::Dexterity, C("dexterity"), S("dexterity")));
    p.push_back(Field("ClubHeadSpeed", &Shot::ClubHeadSpeed, C("clubHeadSpeed"), S("clubheadSpeed")));
    p.push_back(Field("ClubHeadSpeedConfidence", &Shot::ClubHeadSpeedConfidence, C("clubHeadSpeedConfidence"),
                      S("clubSpeedConfidence")));
    p.push_back(Field("BallSpeed", &Shot::BallSpeed, C("ballSpeed"), S("ballSpeed")));
    p.push_back(Field("VerticalLaunchAngle", &Shot::VerticalLaunchAngle, C("verticalLaunchAngle"),
                      S("verticalLaunchAngle")));
    p.push_back(Field("HorizontalLaunchAngle", &Shot::HorizontalLaunchAngle, C("horizontalLaunchAngle"),
                      S("horizontalLaunchAngle")));
    p.push_back(Field("BackSpin", &Shot::BackSpin, C("backSpin"), S("backSpin")));
    p.push_back(Field("SideSpin", &Shot::SideSpin, C("sideSpin"), S("sideSpin")));
    p.push_back(Field("CarryDistance", &Shot::CarryDistance, C("carryDistance"), S("carryDistance")));
    p.push_back(Field("RollDistance", &Shot::RollDistance, C("rollDistance"), S("rollDistance")));
    p.push_back(Field("TotalDistance", &Shot::TotalDistance, C("totalDistance"), S("totalDistance")));
    p.push_back(Field("Offline", &Shot::Offline, C("offline"), S("offline")));
    p.push_back(Field("Altitude", &Shot::Altitude, C("altitude"), S("maxHeight")));
    p.push_back(Field("SmashFactor", &Shot::SmashFactor, C("smashFactor"), S("PTI_smashFactor")));
    p.push_back(Field("AngleOfAttack", &Shot::AngleOfAttack, C("angleOfAttack"), S("angleOfAttack")));
    p.push_back(Field("DynamicLoft", &Shot::DynamicLoft, C("dynamicLoft"), S("dynamicLoft")));
    p.push_back(Field("FaceAngle", &Shot::FaceAngle, C("faceAngle"), S("faceAngle")));
    p.push_back(Field("SwingPath", &Shot::SwingPath, C("swingPath"), S("swingPath")));
    p.push_back(Field("FlightTime", &Shot::FlightTime, C("flightTime"), S("flightTime")));
    p.push_back(Field("DescentAngle", &Shot::DescentAngle, C("descentAngle"), S("angleOfDescent")));
    p.push_back(Field("IsFavorite", &Shot::IsFavorite, C("isFavorite"), S("isFavorite")));
    p.push_back(Field("GameXStart", &Shot::GameXStart, C("gameXStart"), S("gameXstart")));
    p.push_back(Field("GameYStart", &Shot::GameYStart, C("gameYStart"), S("gameYstart")));
    p.push_back(Field("ShotDate", &Shot::ShotDate, C("time"), S("clientDateCreated")));
    p.push_back(Field("ClubTypeId", &Shot::ClubTypeId, C("clubTypeId"), S("clubType")));
    p.push_back(Accessor<Shot, std::string>("ClubId", [](const Shot&) { return std::string(); }, {}, std::nullopt,
                                            S("uClubId", true, false)));
    p.push_back(Field("ClubName", &Shot::ClubName, C("clubName")));
    // The club name has a second entry that uses the ClubNameToSync pair, so it can have a
    // different text from the plain ClubName field above.
    p.push_back(Accessor<Shot, std::string>(
        "ClubNameToSync", [](const Shot& s) { return s.ClubNameToSync(); },
        [](Shot& s, std::string text) { s.SetClubNameToSync(text); }, std::nullopt, S("clubName")));
    p.push_back(Field("ClubBrand", &Shot::ClubBrand, C("clubBrand"), S("clubBrand")));
    p.push_back(Field("ClubModel", &Shot::ClubModel, C("clubModel"), S("clubModel")));
    p.push_back(Field("UserClubId", &Shot::UserClubId, C("userClubId")));
    // The reverse case, a setter without a getter: an incoming value ends up in Score, and only if
    // SetChallengeScore accepts it.
    p.push_back(Accessor<Shot, float>("ChallengeScore", {}, [](Shot& s, float value) { s.SetChallengeScore(value); },
                                      std::nullopt, S("shotValue", false, true)));
    // The -1 lies below zero, which is what SetChallengeScore takes to mean that no score has been
    // set.
    p.push_back(Field("Score", &Shot::Score, C("score", -1.0f), S("score")));
    p.push_back(Field("XOffset", &Shot::XOffset, C("xOffset"), S("gameXfinish")));
    p.push_back(Field("YOffset", &Shot::YOffset, C("yOffset"), S("gameYfinish")));
    p.push_back(Field("CarryPosX", &Shot::CarryPosX, C("carryPosX"), S("carryPosX")));
    p.push_back(Field("CarryPosY", &Shot::CarryPosY, C("carryPosY"), S("carryPosY")));
    p.push_back(Field("TotalPosX", &Shot::TotalPosX, C("totalPosX"), S("totalPosX")));
    p.push_back(Field("TotalPosY", &Shot::TotalPosY, C("totalPosY"), S("totalPosY")));
    p.push_back(Field("CourseConditionId", &Shot::CourseConditionId, C("courseConditionId"), S("courseConditionsId")));
    p.push_back(Field("WeatherData", &Shot::WeatherData, C("weatherData"), S("weatherData")));
    p.push_back(Field("RemoteId3p", &Shot::RemoteId3p, C("remoteId3p"), S("remoteId_3p")));
    p.push_back(Field("PartnerId3p", &Shot::PartnerId3p, C("partnerId3p"), S("partnerIdentifier_3p")));
    p.push_back(Field("ClubHeadSpeed3p", &Shot::ClubHeadSpeed3p, C("clubHeadSpeed3p"), S("clubHeadSpeed_3p")));
    p.push_back(Field("AttackAngle3p", &Shot::AttackAngle3p, C("attackAngle3p"), S("angleOfAttack_3p")));
    p.push_back(Field("FaceAngle3p", &Shot::FaceAngle3p, C("faceAngle3p"), S("faceAngle_3p")));
    p.push_back(Field("SwingPath3p", &Shot::SwingPath3p, C("swingPath3p"), S("swingPath_3p")));
    p.push_back(Field("DynamicLoft3p", &Shot::DynamicLoft3p, C("dynamicLoft3p"), S("dynamicLoft_3p")));
    p.push_back(Field("JsonStr3p", &Shot::JsonStr3p, C("jsonStr"), S("jsonStr_3p")));
    p.push_back(Field("SwingLength", &Shot::SwingLength, C("swingLength", std::int32_t{3}), S("swingLength")));
    p.push_back(Field("EventPlayer", &Shot::EventPlayer, C("eventPlayer"), S("eventPlayer")));
    p.push_back(Field("EventPlayerEmail", &Shot::EventPlayerEmail, C("eventPlayerEmail"), S("eventPlayerEmail")));
    p.push_back(Field("FaceToPath", &Shot::FaceToPath, C("faceToPath"), S("faceToPath")));
    p.push_back(Field("ClubPath", &Shot::ClubPath, C("clubPath"), S("clubPath")));
    p.push_back(Field("VerticalImpact", &Shot::VerticalImpact, C("verticalImpact"), S("verticalImpact")));
    p.push_back(Field("HorizontalImpact", &Shot::HorizontalImpact, C("horizontalImpact"), S("horizontalImpact")));
    p.push_back(Field("FaceToTarget", &Shot::FaceToTarget, C("faceToTarget"), S("faceToTarget")));
    p.push_back(Field("ShotScore", &Shot::ShotScore, C("shotScore"), S("shotScore")));
    p.push_back(Field("IsIncludeShotScore", &Shot::IsIncludeShotScore, C("includedShotScore"), S("includedShotScore")));
    // The elements are moved out of the list, so CommonFlags has to hand over a fresh one on each
    // call.
    for (PropertyInfo& flag : properties::CommonFlags())
        p.push_back(std::move(flag));
    return p;
}

// Initialising this constant calls StaticType during static initialisation, so the type is
// registered without anyone having to ask for it first. The order between source files is not
// fixed at that point, so whatever registration uses must not depend on another file's globals
// being ready.
const bool kRegistered = (Shot::StaticType(), true);

} // namespace

const RecordType& Shot::StaticType()
{
    // Built on the first call and kept for the whole run, so references to it stay valid.
    static const RecordType type = []
    {
        RecordType shot = properties::MakeRecordType<Shot>("Shot", "Shot", ShotProperties());
        return shot;
    }();
    // A second static makes registration happen once, and only after the type is complete.
    // Registering inside the lambda above would hand out an object that is still being built.
    static const bool registered = (DataEntry::RegisterRecordType(type), true);
    (void)registered;
    return type;
}

// Moves the shot between activities and keeps both sides of the link in step. Null is allowed and
// just detaches the shot; setting the activity it already has changes nothing, so its place in
// that activity's list is kept.
void Shot::SetActivity(std::shared_ptr<data::Activity> activity)
{
    if (activity == _activity)
        return;
    // The member is cleared before RemoveShot runs, so code reached from there sees a shot without
    // an activity. The local pointer keeps the old activity alive until the removal is done, even
    // if this shot held the last reference.
    if (std::shared_ptr<data::Activity> old = std::exchange(_activity, nullptr))
        old->RemoveShot(*this);
    // Set before AddShot for the same reason: the new activity must find the shot already pointing
    // to it.
    _activity = std::move(activity);
    if (_activity)
        _activity->AddShot(*this);
}

// The activity's number wins over the connected device, so an older shot keeps the number it was
// recorded under. Moving a shot to another activity can change the result.
std::string Shot::Esn() const { return _activity ? _activity->Esn : CurrentDevice::GetEsn(); }

std::string Shot::MorvaneId() const { return _user ? _user->MorvaneId : std::string(); }

// Looks the club up once and caches it, although the method is const, then refreshes brand, model
// and user club id from the flat fields on each call. The caller gets a copy. Changing ClubName or
// ClubTypeId alone does not repeat a lookup that succeeded; use SetClubInfo to change the club.
simulation::ClubInfo Shot::ClubInfo() const
{
    // A cached value equal to a default ClubInfo counts as unresolved and is looked up again.
    if (!_clubInfo || *_clubInfo == simulation::ClubInfo{})
    {
        // The name takes precedence over the type id; the id is used only when the name is empty,
        // and with neither the club is undefined.
        simulation::ClubInfo resolved = !ClubName.empty()     ? simulation::Club::GetClubInfoByName(ClubName)
                                        : !ClubTypeId.empty() ? simulation::Club::GetClubInfoById(ClubTypeId)
                                                              : simulation::Club::UndefinedClubInfo();
        // A lookup that found nothing yields the undefined club, so callers do not receive a bare
        // default from it.
        if (resolved == simulation::ClubInfo{})
            resolved = simulation::Club::UndefinedClubInfo();
        _clubInfo = resolved;
    }
    // The row keeps the brand and model of the club it was hit with, a catalogue club's and a bag
    // club's alike (the bag statistics find the user's club shots by them). Only a bag club shot
    // stored without them takes them from the user's club row, when there is one.
    _clubInfo->ClubBrand = ClubBrand;
    _clubInfo->ClubModel = ClubModel;
    _clubInfo->UserClubId = UserClubId;
    // All three conditions are needed. With user club 7 and a stored brand but no model, the
    // stored values stand; only when both are empty is row 7 consulted.
    if (UserClubId > 0 && ClubBrand.empty() && ClubModel.empty())
    {
        // An instance already in memory is preferred, as it may hold changes that are not in the
        // table yet; the table is read only when there is none.
        std::shared_ptr<DataEntry> found = DataEntry::FindInstance<UserClub>(UserClubId);
        if (found == nullptr)
            found = TableAccess::Select(UserClub::StaticType(), UserClubId);
        // The cast gives null for a missing row as well as for a record of another type, so one
        // test covers both and the empty values stay. The shot's own fields are not filled in,
        // only the cached info.
        if (const auto* club = dynamic_cast<const UserClub*>(found.get()))
        {
            _clubInfo->ClubBrand = club->Brand;
            _clubInfo->ClubModel = club->Model;
        }
    }
    return *_clubInfo;
}

// Sets the cache and the flat fields together, because the fields are what the property list
// reads. An absent name, brand or model becomes an empty text, and empty brand and model are what
// lets ClubInfo fall back to the user's club row.
void Shot::SetClubInfo(const simulation::ClubInfo& clubInfo)
{
    _clubInfo = clubInfo;
    ClubName = clubInfo.ClubName.value_or(std::string());
    ClubTypeId = clubInfo.ClubId;
    ClubBrand = clubInfo.ClubBrand.value_or(std::string());
    ClubModel = clubInfo.ClubModel.value_or(std::string());
    UserClubId = clubInfo.UserClubId;
}

// Replaces the UTF-8 degree sign and the hash with percent escapes, then limits the length in
// bytes. The limit is checked afterwards because escaping makes the text longer: "Wedge 56°" takes
// 10 bytes and becomes "Wedge 56%B0" with 11. Other characters, a percent sign included, pass
// unchanged.
std::string Shot::ConvertClubNameToServerSafe(std::string_view text)
{
    std::string safe = engine::ReplaceAll(engine::ReplaceAll(text, "\xC2\xB0", "%B0"), "#", "%23");
    if (safe.size() <= ClubNameServerCap)
        return safe;
    app::AppLog::Log("ClubNameServerSafe::ClubName is too large, sending truncated string");
    // Cut before an escape the cap would split ("%B0", "%23"), so the server never sees half a one.
    std::size_t cut = ClubNameServerCap;
    // An escape is three bytes, so it is split only if its percent sign is one or two bytes before
    // the cut. With a cut at 10, a sign at index 8 moves the cut to 8, while one at index 7 ends
    // at index 9 and is kept whole. The test against cut keeps the index from running below zero.
    for (std::size_t back = 1; back <= 2 && back <= cut; ++back)
    {
        if (safe[cut - back] == '%')
        {
            cut -= back;
            break;
        }
    }
    // UTF-8 continuation bytes have the form 10xxxxxx. If the first byte to be dropped is one, its
    // character began earlier, so the cut moves back to that character's lead byte and drops it
    // whole. Reading safe[cut] is in range because the text is longer than the cap.
    while (cut > 0 && (static_cast<unsigned char>(safe[cut]) & 0xC0) == 0x80)
        --cut; // nor a character of several bytes
    return safe.substr(0, cut);
}

// Reverses the two replacements; their order does not matter, since neither result contains the
// pattern of the other. What was cut off for length does not come back.
std::string Shot::ConvertClubNameFromServerSafe(std::string_view text)
{
    if (text.empty())
        return {};
    return engine::ReplaceAll(engine::ReplaceAll(text, "%B0", "\xC2\xB0"), "%23", "#");
}

// The first valid score wins. Starting from -1, a value of 40 is stored and a later 25 is ignored;
// zero counts as a score and also blocks later ones. Negative values are ignored, and so is NaN,
// because it fails the comparison.
void Shot::SetChallengeScore(float value)
{
    if (value >= 0.0f && Score < 0.0f)
        Score = value;
}

// Straight-line distance that takes the two offsets as measured from the pin, in the unit they are
// stored in: offsets of 3 and -4 give 5.
float Shot::DistanceToPin() const { return std::sqrt(XOffset * XOffset + YOffset * YOffset); }

} // namespace data
