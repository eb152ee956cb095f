#pragma once

#include <string>
#include <string_view>

namespace app
{

/// Application settings kept in the persistent key-value store. First form: the members the launch
/// monitor link uses.
class AppConfig
{
public:
    static constexpr const char* kBoxNameLastConnectedKey = "BoxNameLastConnected";

    [[nodiscard]] static AppConfig& Instance();

    /// The `boxName` of the launch monitor connected last; empty when never written.
    [[nodiscard]] std::string BoxNameLastConnected() const;
    void BoxNameLastConnected(std::string_view boxName);

private:
    AppConfig() = default;
};

} // namespace app
