/*
 * Shared helpers with which the improvement commands find the running hub, read labels, parse
 * numbers, and print or check what a screen shows. A hub or label that is gone comes back as null
 * or as empty text, so the caller decides what absence means, while a bad number or a failed
 * countdown check ends in a ScriptError. Nothing is kept between calls.
 */
#include "shell/automation/improvement/ImprovementScreens.h"

#include "engine/ui/Text.h"
#include "games/improvement/hub/GameImprovementController.h"
#include "shell/automation/driver/ScriptText.h"
#include "simulation/game/CGameManager.h"
#include "simulation/game/Controllers.h"

#include <iostream>
#include <limits>
#include <sstream>

namespace app::automation
{

games::GameImprovementController* RunningImprovementHub()
{
    simulation::CGameManager* manager = simulation::Controllers::CGameManager();
    return manager != nullptr ? manager->GameImprovement() : nullptr;
}

std::string TextOf(const engine::Ref<engine::Text>& label)
{
    const engine::Text* text = label.Get();
    return text != nullptr ? text->text : std::string();
}

int WholeNumber(const std::string& word, std::string_view what)
{
    // The limit passed is the largest int, which the narrowing cast below relies on.
    const auto value = ScriptText::ParseCount(word, std::numeric_limits<int>::max());
    if (!value)
        throw ScriptError("needs " + std::string(what) + ", got " + ScriptText::Quote(word));
    return static_cast<int>(*value);
}

void PrintResultsPage(std::string_view command, int page, int pageCount, std::string_view note,
                      const engine::SceneObject& root)
{
    std::ostringstream line;
    line << command << " page " << page << "/" << pageCount;
    if (!note.empty())
        line << " " << note;
    line << ":";
    // Empty texts are skipped; a label object Carry reading 150 adds " Carry=150;".
    for (const engine::Text* text : root.GetComponentsInChildren<engine::Text>())
        if (text != nullptr && !text->text.empty())
            line << " " << text->Owner().Name() << "=" << text->text << ";";
    std::cout << line.str() << std::endl;
}

void CheckCountdown(bool running, const engine::Ref<engine::Text>& label, const std::string& expected)
{
    // Tested before the text, since a countdown that is not running could still leave the expected
    // text on its label.
    if (!running)
        throw ScriptError("the popup's countdown is not running");
    if (TextOf(label) != expected)
        throw ScriptError("the countdown shows " + ScriptText::Quote(TextOf(label)) + ", expected " +
                          ScriptText::Quote(expected));
}

} // namespace app::automation
