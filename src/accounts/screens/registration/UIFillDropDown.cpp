/*
 * Splits a text into lines and gives them as options to the dropdown on the same object, once,
 * either on an explicit call or at `Start`.
 */
#include "accounts/screens/registration/UIFillDropDown.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Dropdown.h"

namespace accounts
{

std::vector<std::string> UIFillDropDown::SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c != '\n' && c != '\r')
        {
            line += c;
            continue;
        }
        // Skips the second half of "\r\n", which would otherwise add an empty option.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        lines.push_back(std::move(line));
        // A moved-from string has no guaranteed content, so it is emptied explicitly.
        line.clear();
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

void UIFillDropDown::Start() { Fill(); }

void UIFillDropDown::Fill()
{
    if (_filled)
        return;
    engine::Dropdown* dropdown = Owner().GetComponent<engine::Dropdown>();
    if (dropdown == nullptr)
        return;
    // Set only once a dropdown is found, so an earlier failed call can be repeated.
    _filled = true;
    if (ClearOnPush)
        dropdown->ClearOptions();
    dropdown->AddOptions(SplitLines(List));
    dropdown->RefreshShownValue();
}

} // namespace accounts
