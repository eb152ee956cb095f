#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Dropdown;
}

namespace accounts
{

/// Fills the dropdown of its own object from a text, one option per line, when it starts.
class UIFillDropDown : public engine::Cloneable<UIFillDropDown>
{
  public:
    /// Empties the dropdown's options first.
    bool ClearOnPush = true;
    /// One option per line (lines end at line feeds, carriage returns or both).
    std::string List;

    /// The lines of a text, split at "\n", "\r" or "\r\n"; a last empty line is no option.
    [[nodiscard]] static std::vector<std::string> SplitLines(std::string_view text);
    /// Fills the dropdown now (once; `Start` does it otherwise).
    void Fill();

  protected:
    void Start() override;

  private:
    bool _filled = false;
};

} // namespace accounts
