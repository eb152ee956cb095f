#pragma once

#include "app/core/SoftwareVersion.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace app
{

/// Reads the packaged version record: one class record "VersionData" with string members in the
/// binary object format of the build tool (header, library, class with member types, the member
/// strings, end). Members are matched by name, so their order does not matter; strings shared by
/// reference and null members are understood. Anything else is refused as malformed.
class VersionDataReader
{
  public:
    VersionDataReader() = delete;

    /// The record, or nothing (with the reason in `error`) when the bytes are not such a record.
    [[nodiscard]] static std::optional<VersionData> Read(std::span<const std::uint8_t> bytes, std::string& error);
};

} // namespace app
