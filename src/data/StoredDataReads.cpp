/*
 * Small helpers that turn stored columns, stored JSON text and the login state into plain values,
 * with no state of their own.
 */
#include "data/StoredDataReads.h"

#include "accounts/LoginManager.h"
#include "app/settings/UnitsConverter.h"
#include "data/DatabaseManager.h"
#include "data/User.h"
#include "data/mapper/MapperErrors.h"
#include "engine/format/Format.h"
#include "engine/io/JsonText.h"
#include "engine/math/Rounding.h"

#include <nlohmann/json.hpp>

namespace data::reads
{

std::optional<std::string> SignedInAccountId()
{
    // The login is checked first, so a user record that is present without a login still counts as
    // a guest.
    if (!accounts::LoginManager::IsUserLoggedIn())
        return std::nullopt;
    const User* user = accounts::LoginManager::CurrentUserData();
    if (user == nullptr || user->MorvaneId.empty())
        return std::nullopt;
    return user->MorvaneId;
}

std::string UnescapeAdditionalData(std::string_view text) { return engine::ReplaceAll(text, "\\\"", "\""); }

nlohmann::json ParseAdditionalData(std::string_view text)
{
    // A failed parse fills `reason`; text that parses to an array or a number is refused with its
    // own message.
    std::string reason;
    std::optional<nlohmann::json> json = engine::ParseJsonText(UnescapeAdditionalData(text), reason);
    if (!json || !json->is_object())
        throw FormatException("The additional data " + (json ? std::string("is not a JSON object") : reason));
    return std::move(*json);
}

float DisplayDistance(float yards)
{
    // Converted first and rounded after, so the whole number is in the user's unit: 150.5 gives
    // 150, 151.5 gives 152.
    return engine::rounding::RoundHalfEven(app::UnitsConverter::Instance().GetDistance(yards));
}

float Float(const DbRow& row, std::string_view column) { return static_cast<float>(row.GetDouble(column)); }

std::int32_t Int(const DbRow& row, std::string_view column) { return static_cast<std::int32_t>(row.GetInt64(column)); }

std::string Text(const DbRow& row, std::string_view column) { return DatabaseManager::GetStringFromDb(row, column); }

} // namespace data::reads
