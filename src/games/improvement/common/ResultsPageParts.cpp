/*
 * Turns yards into whole display figures and writes, shows or moves the parts of a results page.
 * The overloads taking a Ref or a pointer do nothing when the part is gone, so page code can call
 * them without a test of its own.
 */
#include "games/improvement/common/ResultsPageParts.h"

#include "app/core/ExtensionsMethods.h"
#include "app/settings/UnitsConverter.h"
#include "engine/math/Rounding.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Text.h"

namespace games::results_page
{

float Display(float yards) { return app::UnitsConverter::Instance().GetDistance(yards); }

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Whole(float value) { return engine::rounding::RoundHalfEvenToInt(value); }

void SetText(engine::Text& label, const std::string& text)
{
    app::ExtensionsMethods::ResetLocalization(label);
    label.text = text;
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text)
{
    if (engine::Text* live = label.Get())
        SetText(*live, text);
}

void SetShown(engine::SceneObject* object, bool shown)
{
    if (object != nullptr)
        object->SetActive(shown);
}

void SetShown(engine::Component* part, bool shown)
{
    if (part != nullptr)
        part->Owner().SetActive(shown);
}

void Place(engine::SceneObject& object, engine::Vector2 position)
{
    if (auto* rect = object.GetComponent<engine::RectTransform>())
        rect->anchoredPosition = position;
}

engine::Vector2 SizeOf(const engine::Ref<engine::RectTransform>& area)
{
    const engine::RectTransform* live = area.Get();
    // A missing area gives a zero vector, so a caller that divides by the size has to test it
    // first.
    return live != nullptr ? engine::RectGeometry::Size(live->Owner()) : engine::Vector2{};
}

} // namespace games::results_page
