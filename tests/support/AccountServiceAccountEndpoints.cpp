/*
 * Answers account and equipment requests from accounts held in memory, and lets a test prepare or
 * read the state behind the answers. The methods for tests lock the mutex themselves, while the
 * answering code relies on its caller holding it. A path that matches no endpoint here gives no
 * reply, which tells the caller to try elsewhere. Refusals are ordinary replies that carry an
 * error code.
 */
#include "support/AccountServiceTestServer.h"

// The account and equipment endpoints of the loopback account service: account creation,
// password reset, nickname change, profile upload, and the bag list and upload, with the state
// they keep per account.

namespace test
{

namespace
{

// A member that is missing or is not text reads as an empty string, so callers need no separate
// type check.
std::string Text(const nlohmann::json& object, const char* name)
{
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

// Replaces the user's whole list. The user needs no account for this, as bags are kept by name.
void AccountServiceTestServer::SetBags(std::string_view username, nlohmann::json bags)
{
    const std::lock_guard lock(_mutex);
    _accountEndpoints.bags[std::string(username)] = std::move(bags);
}

// Returns a copy, so a test can examine it while the server goes on answering. A user without bags
// gets an empty array.
nlohmann::json AccountServiceTestServer::Bags(std::string_view username) const
{
    const std::lock_guard lock(_mutex);
    const auto found = _accountEndpoints.bags.find(username);
    return found != _accountEndpoints.bags.end() ? found->second : nlohmann::json::array();
}

// `times` counts the refusals to come: 2 refuses the next two updates and then lets them through,
// 0 refuses none, and a negative number refuses every one until this is called again.
void AccountServiceTestServer::AnswerUpdateUserWith(std::string code, std::string message, int times)
{
    const std::lock_guard lock(_mutex);
    _accountEndpoints.updateUserCode = std::move(code);
    _accountEndpoints.updateUserMessage = std::move(message);
    _accountEndpoints.updateUserTimes = times;
}

// Only marks the name; the account and its token stay valid. A successful "add" takes the mark off
// again.
void AccountServiceTestServer::RemoveProfile(std::string_view username)
{
    const std::lock_guard lock(_mutex);
    _accountEndpoints.withoutProfile.insert(std::string(username));
}

// The caller must hold the mutex, also while it uses the pointer, which leads into the stored
// account. An empty token matches nobody, so a request without a session cannot pick up an account
// whose token is empty.
AccountServiceTestServer::Account* AccountServiceTestServer::AccountByToken(const std::string& token)
{
    for (auto& [name, account] : _accounts)
        if (!token.empty() && account.token == token)
            return &account;
    return nullptr;
}

std::optional<AccountServiceTestServer::Reply> AccountServiceTestServer::AnswerAccountEndpoints(
    const RecordedRequest& request)
{
    const std::string_view path = request.path;
    // A missing field reads as empty text, so the checks below treat missing and empty alike.
    auto field = [&request](std::string_view name) { return request.Field(name).value_or(""); };
    AccountEndpointState& state = _accountEndpoints;

    if (path.ends_with("/account/create_account.php"))
    {
        // The first gap in this order is the one reported: without an e-mail and a nickname the
        // answer is "Missing email".
        for (const char* required : {"username", "hashed_pw", "email", "nickname"})
            if (field(required).empty())
                return Error("1002", std::string("Missing ") + required);
        const std::string username = field("username");
        if (_accounts.contains(username))
            return Error("1003", "User already exist");
        Account account{username, field("hashed_pw"), field("email"), field("nickname"), {}, nlohmann::json::object()};
        // The counter makes tokens unique: the first one, for "golfer", is "token-1-golfer". It is
        // copied out before the account is moved into the map, because the reply still needs it.
        account.token = "token-" + std::to_string(++_tokenCounter) + "-" + username;
        const std::string token = account.token;
        _accounts[username] = std::move(account);
        return Success({{"session-guid", token}});
    }
    if (path.ends_with("/account/email_resetPassword.php"))
        return _accounts.contains(field("username")) ? Success() : Error("1005", "User does not exist");
    if (path.ends_with("/account/update_nickname.php"))
    {
        Account* account = AccountByToken(field("session"));
        if (account == nullptr)
            return Error("3002", "Invalid session");
        // An account stored without a password hash accepts any password here.
        if (!account->hashedPassword.empty() && field("hashedpw") != account->hashedPassword)
            return Error("1004", "Invalid password");
        const std::string nickname = field("new_nickname");
        // The account itself is left out of the comparison, so setting the nickname it already has
        // succeeds.
        for (const auto& [name, other] : _accounts)
            if (&other != account && other.nickname == nickname)
                return Error("1136", "Nickname already taken");
        account->nickname = nickname;
        return Success();
    }
    if (path.ends_with("/morvane/user/update_user.php"))
    {
        Account* account = AccountByToken(field("session"));
        if (account == nullptr)
            return Error("3001", "Invalid session");
        // The prepared refusal comes after the session check, so a request with a bad session does
        // not use up one of the counted refusals.
        if (state.updateUserTimes != 0)
        {
            if (state.updateUserTimes > 0)
                --state.updateUserTimes;
            return Error(state.updateUserCode, state.updateUserMessage);
        }
        // With exceptions off, broken JSON gives a discarded value, which is not an object and so
        // ends in the 1006 below.
        const nlohmann::json data = nlohmann::json::parse(field("data"), nullptr, false);
        if (!data.is_object() || !data.contains("data") || !data["data"].is_object())
            return Error("1006", "Invalid data");
        const std::string action = Text(data["data"], "action");
        // An account has a profile unless its name is marked. An "add" therefore works only after
        // RemoveProfile, and any other action only without the mark.
        const bool hasProfile = !state.withoutProfile.contains(account->username);
        if (action == "add" && hasProfile)
            return Error("1007", "User already exist");
        if (action != "add" && !hasProfile)
            return Error("1008", "User does not exist");
        state.withoutProfile.erase(account->username);
        // The new object replaces the old one whole; members the client leaves out are not carried
        // over.
        account->user = data["data"];
        return Success();
    }
    if (path.ends_with("/equipment/list_bags.php"))
    {
        // An unknown session gets a successful empty list here, not an error as in the other
        // session endpoints of this method.
        const Account* account = AccountByToken(field("session"));
        if (account == nullptr)
            return Success(nlohmann::json::array());
        const auto found = state.bags.find(account->username);
        return Success(found != state.bags.end() ? found->second : nlohmann::json::array());
    }
    if (path.ends_with("/equipment/update_bag.php"))
    {
        const Account* account = AccountByToken(field("session"));
        if (account == nullptr)
            return Error("3002", "Invalid session");
        nlohmann::json bag = nlohmann::json::parse(field("data"), nullptr, false);
        if (!bag.is_object() || !bag.contains("clubs") || !bag["clubs"].is_array() || !bag.contains("id"))
            return Error("1009", "Invalid bag");
        // The service gives new bags and clubs their ids and keeps the bag as its default.
        if (bag["id"] == 0)
            bag["id"] = ++state.nextBagId;
        // A club without an id counts as one with id 0, and both get the next number.
        for (nlohmann::json& club : bag["clubs"])
            if (club.value("id", 0) == 0)
                club["id"] = ++state.nextClubId;
        bag.erase("is_default");
        bag.erase("active");
        bag["is_morvane_default"] = 1;
        // The first bag of a user creates a null entry, which has to become an array before
        // anything is appended.
        nlohmann::json& bags = state.bags[account->username];
        if (!bags.is_array())
            bags = nlohmann::json::array();
        bool replaced = false;
        for (nlohmann::json& stored : bags)
        {
            // A bag with a known id is replaced where it stands, so the order of the list holds; a
            // new id goes to the end.
            if (stored.value("id", -1) == bag["id"])
            {
                stored = bag;
                replaced = true;
            }
        }
        if (!replaced)
            bags.push_back(bag);
        // The stored bag is sent back so that the client learns the ids it was given.
        return Success({{"data", bag}});
    }
    return std::nullopt;
}

} // namespace test
