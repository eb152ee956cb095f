#pragma once

#include <string>

namespace app
{

/// Random identifiers (version 4 GUIDs) written as 32 lower-case hexadecimal digits in groups of
/// 8-4-4-4-12 joined by hyphens.
class Guid
{
  public:
    Guid() = delete;

    [[nodiscard]] static std::string NewGuidText();
};

} // namespace app
