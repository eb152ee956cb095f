#pragma once

#include "app/screens/ModifiedDropdown.h"

namespace accounts
{

/// A drop-down of users: each row's picture shows the option's colour at full opacity; an option
/// whose colour is transparent black has no picture.
class UserSelectionDropdown final : public engine::Cloneable<UserSelectionDropdown, app::ModifiedDropdown>
{
  public:
    /// The colour a row's picture takes for an option colour, or nothing when it is hidden.
    [[nodiscard]] static std::optional<engine::Color> PictureColor(const engine::Color& optionColor);

  protected:
    using app::ModifiedDropdown::AddItem;
    engine::DropdownItem* AddItem(const OptionData& data, bool selected, engine::DropdownItem& itemTemplate,
                                  std::vector<engine::DropdownItem*>& items) override;
};

/// A drop-down of a user's clubs: a row whose text names a catalogue club has its picture tinted
/// in the colour of that club's type.
class UserClubSelectionDropdown final : public engine::Cloneable<UserClubSelectionDropdown, app::ModifiedDropdown>
{
  protected:
    using app::ModifiedDropdown::AddItem;
    engine::DropdownItem* AddItem(const OptionData& data, bool selected, engine::DropdownItem& itemTemplate,
                                  std::vector<engine::DropdownItem*>& items) override;
};

} // namespace accounts
