#pragma once

#include "platform/crypto/Base64.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace app::test
{

/// A log file as support reads it: the header line, the line after it, and every entry decoded
/// from its Base64 line.
struct DecodedLog
{
    std::string header;
    std::string secondLine;
    std::vector<std::string> entries;
    /// Lines that were not valid Base64.
    int brokenLines = 0;
};

inline DecodedLog ReadLog(const std::filesystem::path& path)
{
    DecodedLog log;
    std::ifstream in(path, std::ios::binary);
    std::getline(in, log.header);
    std::getline(in, log.secondLine);
    for (std::string line; std::getline(in, line);)
    {
        const auto bytes = platform::Base64::Decode(line);
        if (!bytes)
        {
            ++log.brokenLines;
            continue;
        }
        log.entries.emplace_back(bytes->begin(), bytes->end());
    }
    return log;
}

/// The part of an entry after its time stamp and ": ".
inline std::string WithoutTime(const std::string& entry)
{
    // The en-US general pattern ends its time with " AM" or " PM".
    for (const char* marker : {" AM: ", " PM: "})
        if (const auto at = entry.find(marker); at != std::string::npos)
            return entry.substr(at + 5);
    return entry;
}

inline std::vector<std::string> WithoutTimes(const std::vector<std::string>& entries)
{
    std::vector<std::string> texts;
    for (const std::string& entry : entries)
        texts.push_back(WithoutTime(entry));
    return texts;
}

} // namespace app::test
