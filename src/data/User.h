#pragma once

#include "app/settings/UserSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace data
{

/// A stored user row: the master account or one of its sub users. First form: identity and the
/// settings with their column text.
class User
{
  public:
    std::int32_t Id = 0;
    std::string NickName;
    /// The account id under which the master user's settings keep this user's colour.
    std::string MorvaneId;

    /// The user's settings; a default object when the row has none yet.
    [[nodiscard]] app::UserSettings& Settings();
    [[nodiscard]] const app::UserSettings& Settings() const;
    void SetSettings(app::UserSettings settings) { _settings = std::move(settings); }

    /// The column text: the settings' JSON with every double quote written as backslash and
    /// double quote and every apostrophe as a backtick.
    [[nodiscard]] std::string UserSettingsText() const;
    /// Reads the column text back. An empty text keeps the current settings. Text that cannot be
    /// read is logged once and gives default settings, so the user can go on.
    void SetUserSettingsText(std::string_view text);

  private:
    mutable std::optional<app::UserSettings> _settings;
};

} // namespace data
