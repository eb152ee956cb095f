#include "data/web/EquipmentApi.h"

#include "accounts/LoginManager.h"
#include "app/core/SoftwareVersion.h"
#include "app/log/AppLog.h"
#include "data/UserBag.h"
#include "data/UserClub.h"
#include "data/web/WebService.h"
#include "data/web/WebServiceResponse.h"
#include "engine/core/Engine.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace data
{

namespace
{

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

/// The loft as a JSON number with the float's own shortest digits (31.5, not 31.500000953...).
nlohmann::ordered_json LoftNumber(float loft)
{
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, loft);
    if (error != std::errc())
        return static_cast<double>(loft);
    double value = 0.0;
    std::from_chars(text, end, value);
    return value;
}

const nlohmann::json& Member(const nlohmann::json& object, const char* name, const char* of)
{
    if (!object.is_object() || !object.contains(name))
        throw BagAnswerException(std::string("The ") + of + " lacks the member \"" + name + "\"");
    return object.at(name);
}

std::int32_t IntegerMember(const nlohmann::json& object, const char* name, const char* of)
{
    const nlohmann::json& value = Member(object, name, of);
    if (!value.is_number_integer())
        throw BagAnswerException(std::string("The member \"") + name + "\" of the " + of + " is not an integer");
    return value.get<std::int32_t>();
}

std::optional<std::int64_t> OptionalInteger(const nlohmann::json& club, const char* name)
{
    const auto found = club.find(name);
    if (found == club.end() || found->is_null())
        return std::nullopt;
    if (!found->is_number_integer())
        throw BagAnswerException(std::string("The member \"") + name + "\" of a club is not an integer");
    return found->get<std::int64_t>();
}

std::string TextOrEmpty(const nlohmann::json& club, const char* name)
{
    const nlohmann::json& value = Member(club, name, "club");
    return value.is_string() ? value.get<std::string>() : std::string();
}

/// The token guard: the answer belongs to the session it was asked for.
bool TokenStillCurrent(std::string_view token, std::string_view request)
{
    if (accounts::LoginManager::TokenPennatel() == std::optional<std::string>(std::string(token)))
        return true;
    app::AppLog::LogError("EquipmentApi: the answer of " + std::string(request) +
                          " was dropped: the session it was made for is no longer the current user's");
    return false;
}

/// An answer is read only while its token is still the signed-in one and the service reports
/// success; otherwise the error callback hears why.
bool AnswerUsable(std::string_view token, std::string_view request, const WebServiceResponse& response,
                  const EquipmentApi::ErrorCallback& onError)
{
    if (!TokenStillCurrent(token, request))
    {
        if (onError)
            onError(std::string(EquipmentApi::InvalidTokenMessage));
        return false;
    }
    if (!response.Success())
    {
        if (onError)
            onError(response.Message().value_or(std::string()));
        return false;
    }
    return true;
}

void ReportAnswerError(const EquipmentApi::ErrorCallback& onError, std::string_view request, const std::string& what)
{
    app::AppLog::LogError("EquipmentApi: the answer of " + std::string(request) + " could not be read: " + what);
    if (onError)
        onError("ERROR: " + what);
}

/// Queues the request; a client that cannot take it reports through `onError`.
void Send(ServerRequest request, const WebService::PostFields& fields, WebService::Callback callback,
          const EquipmentApi::ErrorCallback& onError)
{
    try
    {
        WebService::CallWebService(request, fields, std::move(callback));
    }
    catch (const std::logic_error& error)
    {
        app::AppLog::LogError(std::string("The equipment request could not be queued: ") + error.what());
        if (!onError)
            return;
        std::function<void()> report = [onError, message = std::string(error.what())] { onError(message); };
        if (!engine::Engine::Post(report))
            report();
    }
}

} // namespace

engine::DateTime OldApiClubModel::LastModified() const
{
    return engine::DateTime::FromUnixMilliseconds(last_modified.value_or(0) * 1000).ToLocalTime();
}

bool OldApiClubModel::EqualsTo(UserClub& userClub) const
{
    if (!alt_brand || !alt_model)
        return false;
    const std::string model = Upper(*alt_model) == "NULL" ? std::string() : Upper(*alt_model);
    return Upper(type) == Upper(userClub.ClubInfo().ClubId) && Upper(*alt_brand) == Upper(userClub.Brand) &&
           model == Upper(userClub.Model);
}

std::string OldApiBagModel::ToJsonText() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id"] = id;
    json["name"] = name;
    json["is_default"] = is_default;
    json["active"] = active;
    json["clubs"] = nlohmann::ordered_json::array();
    for (const OldApiClubModel& club : clubs)
    {
        nlohmann::ordered_json item = nlohmann::ordered_json::object();
        item["type"] = club.type;
        item["id"] = club.id;
        item["slot"] = club.slot ? nlohmann::ordered_json(*club.slot) : nlohmann::ordered_json();
        item["alt_brand"] = club.alt_brand ? nlohmann::ordered_json(*club.alt_brand) : nlohmann::ordered_json();
        item["alt_model"] = club.alt_model ? nlohmann::ordered_json(*club.alt_model) : nlohmann::ordered_json();
        item["last_modified"] =
            club.last_modified ? nlohmann::ordered_json(*club.last_modified) : nlohmann::ordered_json();
        item["loft"] = LoftNumber(club.loft);
        json["clubs"].push_back(std::move(item));
    }
    return json.dump();
}

OldApiBagModel EquipmentApi::ToBagModel(UserBag& bag)
{
    OldApiBagModel model;
    model.id = bag.BagId;
    model.name = bag.BagName;
    for (const UserClubInBag& entry : bag.Clubs)
    {
        if (!entry.Club)
            continue;
        UserClub& club = *entry.Club;
        const simulation::ClubInfo& info = club.ClubInfo();
        OldApiClubModel item;
        item.id = club.ServerId;
        item.type = info.ClubId;
        item.slot = entry.cellNum;
        item.alt_brand = club.Brand;
        item.alt_model = club.Model;
        // Local time to UTC, whole seconds with the fraction dropped.
        item.last_modified = club.LastModified.WithKind(engine::DateTimeKind::Local).ToUnixMilliseconds() / 1000;
        item.loft = info.ClubLoft;
        model.clubs.push_back(std::move(item));
    }
    return model;
}

OldApiBagModel EquipmentApi::ParseBagResponse(const nlohmann::json& bag)
{
    OldApiBagModel model;
    model.id = IntegerMember(bag, "id", "bag");
    const nlohmann::json& name = Member(bag, "name", "bag");
    if (!name.is_string() && !name.is_null())
        throw BagAnswerException("The member \"name\" of the bag is not a text");
    model.name = name.is_string() ? name.get<std::string>() : std::string();
    const nlohmann::json& clubs = Member(bag, "clubs", "bag");
    if (!clubs.is_array())
        throw BagAnswerException("The member \"clubs\" of the bag is not a list");
    for (const nlohmann::json& club : clubs)
    {
        OldApiClubModel item;
        item.id = IntegerMember(club, "id", "club");
        const nlohmann::json& type = Member(club, "type", "club");
        if (!type.is_string())
            throw BagAnswerException("The member \"type\" of a club is not a text");
        item.type = type.get<std::string>();
        item.type.erase(std::remove(item.type.begin(), item.type.end(), '\\'), item.type.end());
        item.alt_brand = TextOrEmpty(club, "alt_brand");
        item.alt_model = TextOrEmpty(club, "alt_model");
        if (const std::optional<std::int64_t> slot = OptionalInteger(club, "slot"))
            item.slot = *slot == 0 ? UserBag::FirstCollectionSlot : static_cast<std::int32_t>(*slot);
        item.last_modified = OptionalInteger(club, "last_modified");
        const nlohmann::json& loft = Member(club, "loft", "club");
        if (!loft.is_number())
            throw BagAnswerException("The member \"loft\" of a club is not a number");
        item.loft = loft.is_number_integer() ? static_cast<float>(loft.get<std::int64_t>()) : loft.get<float>();
        model.clubs.push_back(std::move(item));
    }
    model.is_default = 1;
    model.active = 1;
    return model;
}

void EquipmentApi::GetBag(std::string_view token, std::function<void(const std::optional<OldApiBagModel>&)> onFinish,
                          ErrorCallback onError)
{
    const WebService::PostFields fields = {
        {"session", std::string(token)}, {"dev", WebService::DevKey()}, {"device", std::string(DeviceName)},
        {"showclubs", "true"},           {"forceJSONObjects", "false"}, {"v", app::SoftwareVersion::ShortVersion()}};
    Send(
        ServerRequest::ListBags, fields,
        [token = std::string(token), onFinish = std::move(onFinish), onError](const WebServiceResponse& response)
        {
            if (!AnswerUsable(token, "ListBags", response, onError))
                return;
            std::optional<OldApiBagModel> found;
            try
            {
                const nlohmann::json bags = response.Data();
                if (!bags.is_array())
                    throw BagAnswerException("The list of bags is not a list");
                for (const nlohmann::json& bag : bags)
                {
                    const nlohmann::json& flag = Member(bag, "is_morvane_default", "bag");
                    if (flag.is_number_integer() && flag.get<std::int64_t>() == 1)
                    {
                        found = ParseBagResponse(bag);
                        break;
                    }
                }
            }
            catch (const std::exception& error)
            {
                ReportAnswerError(onError, "ListBags", error.what());
                return;
            }
            if (onFinish)
                onFinish(found);
        },
        onError);
}

void EquipmentApi::UpdateBag(std::string_view token, UserBag& bag, std::function<void(const OldApiBagModel&)> onFinish,
                             ErrorCallback onError)
{
    const WebService::PostFields fields = {{"session", std::string(token)},
                                           {"dev", WebService::DevKey()},
                                           {"device", std::string(DeviceName)},
                                           {"data", ToBagModel(bag).ToJsonText()},
                                           {"v", app::SoftwareVersion::ShortVersion()}};
    Send(
        ServerRequest::UpdateBag, fields,
        [token = std::string(token), onFinish = std::move(onFinish), onError](const WebServiceResponse& response)
        {
            if (!AnswerUsable(token, "UpdateBag", response, onError))
                return;
            std::optional<OldApiBagModel> stored;
            try
            {
                stored = ParseBagResponse(Member(response.Data(), "data", "answer"));
            }
            catch (const std::exception& error)
            {
                ReportAnswerError(onError, "UpdateBag", error.what());
                return;
            }
            if (onFinish)
                onFinish(*stored);
        },
        onError);
}

} // namespace data
