#pragma once

#include "engine/format/DateTime.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace data
{

class UserBag;
class UserClub;

/// An answer of the equipment requests that lacks a member or holds one of the wrong kind.
class BagAnswerException : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

/// One club of a bag as the account service exchanges it.
struct OldApiClubModel
{
    /// Catalogue club id of the club's type.
    std::string type;
    /// The server's club id; 0 for a club the server has not seen.
    std::int32_t id = 0;
    std::optional<std::int32_t> slot;
    std::optional<std::string> alt_brand;
    std::optional<std::string> alt_model;
    /// Seconds since 1970-01-01 00:00:00 UTC.
    std::optional<std::int64_t> last_modified;
    /// Degrees.
    float loft = 0.0f;

    /// `last_modified` in local time; the start of 1970 (UTC) in local time when absent.
    [[nodiscard]] engine::DateTime LastModified() const;
    /// Whether this is the local club: type with the club's catalogue id, brand and model
    /// compared upper-cased; a model "NULL" is the empty one, a missing brand or model matches
    /// nothing. Reads the club's description (which may refresh its cache).
    [[nodiscard]] bool EqualsTo(UserClub& userClub) const;
};

/// A bag as the account service exchanges it; the JSON member names are the field names.
struct OldApiBagModel
{
    std::int32_t id = 0;
    std::string name;
    std::int32_t is_default = 1;
    std::int32_t active = 1;
    std::vector<OldApiClubModel> clubs;

    /// The JSON text sent: members in declaration order, absent optional values as null.
    [[nodiscard]] std::string ToJsonText() const;
};

/// The equipment requests: fetch the user's default bag and upload the local one. Both run
/// their callbacks on the main thread, once, and only when given. An answer for a session that
/// is no longer the current user's is dropped ("Session token is not valid!..."); an answer
/// that lacks members reaches `onError` and the request queue goes on.
class EquipmentApi
{
  public:
    using ErrorCallback = std::function<void(const std::string&)>;

    static constexpr std::string_view DeviceName = "morvane";
    static constexpr std::string_view InvalidTokenMessage =
        "Session token is not valid! The user changed or logged out while the request ran";

    EquipmentApi() = delete;

    /// Lists the user's bags and gives the first one flagged "is_morvane_default" 1, or none.
    static void GetBag(std::string_view token, std::function<void(const std::optional<OldApiBagModel>&)> onFinish,
                       ErrorCallback onError);
    /// Uploads the bag and gives the bag the service stored.
    static void UpdateBag(std::string_view token, UserBag& bag, std::function<void(const OldApiBagModel&)> onFinish,
                          ErrorCallback onError);

    /// The upload form of a local bag (reads each club's description).
    [[nodiscard]] static OldApiBagModel ToBagModel(UserBag& bag);
    /// One bag object of an answer. Throws `BagAnswerException` for a missing or ill-typed member.
    [[nodiscard]] static OldApiBagModel ParseBagResponse(const nlohmann::json& bag);
};

} // namespace data
