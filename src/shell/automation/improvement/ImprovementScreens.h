#pragma once

#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "shell/automation/driver/ScriptError.h"

#include <string>
#include <string_view>

namespace engine
{
class Text;
}

namespace games
{
class GameImprovementController;
}

namespace app::automation
{

/// The improvement hub of the running game; null when no improvement game runs.
[[nodiscard]] games::GameImprovementController* RunningImprovementHub();

/// The first screen of type `Screen` when it is active in the tree (setup screens and panels);
/// null otherwise.
template <class Screen> [[nodiscard]] Screen* FindActiveScreen()
{
    Screen* screen = engine::SceneObject::FindObjectOfType<Screen>();
    return screen != nullptr && screen->Owner().ActiveInHierarchy() ? screen : nullptr;
}

/// The first screen of type `Screen` when it is active and not hidden (the next-shot popups);
/// null otherwise.
template <class Screen> [[nodiscard]] Screen* FindShownScreen()
{
    Screen* screen = FindActiveScreen<Screen>();
    return screen != nullptr && !screen->IsHidden() ? screen : nullptr;
}

/// Any screen of type `Screen` that is active and not hidden (results screens, of which a game
/// may have left more than one); null when none is.
template <class Screen> [[nodiscard]] Screen* FindShownScreenAmongAll()
{
    for (Screen* screen : engine::SceneObject::FindObjectsOfType<Screen>())
        if (screen != nullptr && !screen->IsHidden() && screen->Owner().ActiveInHierarchy())
            return screen;
    return nullptr;
}

/// `*screen`, or a ScriptError with `refusal` when the screen was not found.
template <class Screen> Screen& RequireScreen(Screen* screen, std::string_view refusal)
{
    if (screen == nullptr)
        throw ScriptError(std::string(refusal));
    return *screen;
}

/// The label's text; empty when the label has gone.
[[nodiscard]] std::string TextOf(const engine::Ref<engine::Text>& label);

/// A whole number a command was given; refused as "needs `what`, got 'WORD'".
[[nodiscard]] int WholeNumber(const std::string& word, std::string_view what);

/// Prints the shown results page as one line, "`command` page 2/5[ `note`]:" and every text on
/// show under `root` in tree order, so two openings of the same game can be compared line by line.
void PrintResultsPage(std::string_view command, int page, int pageCount, std::string_view note,
                      const engine::SceneObject& root);

/// Refuses unless a popup's countdown runs (`running`) and its label reads `expected` (":10").
void CheckCountdown(bool running, const engine::Ref<engine::Text>& label, const std::string& expected);

} // namespace app::automation
