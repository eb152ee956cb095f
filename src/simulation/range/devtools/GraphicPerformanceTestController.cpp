/*
 * Maps button numbers to array positions, then applies the quality preset or flips the group found
 * there and updates the matching label.
 */
#include "simulation/range/devtools/GraphicPerformanceTestController.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "simulation/range/graphics/QualitySettings.h"

namespace simulation
{

int GraphicPerformanceTestController::GroupIndex(int number)
{
    if (number >= 1 && number <= 11)
        return number - 1;
    // Numbers from 21 go up in tens and follow the first eleven: 21 gives 11, 31 gives 12 and 101
    // gives 19, the last index.
    if (number >= 21 && number <= 101 && number % 10 == 1)
        return 11 + (number - 21) / 10;
    return -1;
}

void GraphicPerformanceTestController::SetQuality(int number)
{
    if (number < 1 || number > kQualityButtons)
        return;
    QualitySettings::SetQualityLevel(number - 1, true);
    // All labels are reset first, so just the chosen one reads "On".
    for (engine::Text* label : qualityLabels)
        if (label != nullptr)
            label->text = "Off";
    if (engine::Text* chosen = qualityLabels[static_cast<std::size_t>(number - 1)])
        chosen->text = "On";
}

void GraphicPerformanceTestController::ShowElements(int number)
{
    const int index = GroupIndex(number);
    if (index < 0)
        return;
    engine::SceneObject* group = elementGroups[static_cast<std::size_t>(index)];
    if (group == nullptr)
        return;
    group->SetActive(!group->ActiveSelf());
    // Read after the switch, so the label shows the new state.
    if (engine::Text* label = buttonTexts[static_cast<std::size_t>(index)])
        label->text = group->ActiveSelf() ? "ON" : "Off";
}

} // namespace simulation
