#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace test
{

/// The loopback service's shot, activity and session rows, per account (by user name). Each row
/// is an object of synchronisation names and texts, as the client sends them.
struct SyncEndpointsState
{
    struct AccountRows
    {
        std::map<std::string, nlohmann::json> shots;      // by "shotId"
        std::map<std::string, nlohmann::json> activities; // by "esnActivityId"
        std::map<std::string, nlohmann::json> sessions;   // by "device_SessionUuid" in lower case
    };

    std::map<std::string, AccountRows, std::less<>> accounts;

    /// The columns-and-data table of row objects: the first row's members are the columns.
    [[nodiscard]] static nlohmann::json ToTable(const std::vector<nlohmann::json>& rows);
};

} // namespace test
