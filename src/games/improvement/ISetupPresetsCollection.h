#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace games
{

/// A mode's store of named presets, newest first. Names compare exactly (ordinal).
template <typename T> class ISetupPresetsCollection
{
  public:
    virtual ~ISetupPresetsCollection() = default;

    [[nodiscard]] virtual const std::vector<T>& Presets() const = 0;
    /// Removes a stored preset of the same name, then stores this one at the front when it is
    /// correct (otherwise logs that it is not and stores nothing). True when it was stored, so a
    /// caller can tell the user that a refused preset was not kept.
    virtual bool AddPreset(const T& preset) = 0;
    [[nodiscard]] virtual std::optional<T> GetPreset(std::string_view name) const = 0;
    /// Same as `AddPreset`.
    virtual bool UpdatePreset(const T& preset) = 0;
    virtual void RemovePreset(std::string_view name) = 0;
};

} // namespace games
