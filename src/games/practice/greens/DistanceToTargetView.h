#pragma once

#include "engine/scene/Component.h"

namespace engine
{
class Text;
}

namespace games::practice
{

/// The randomizer's distance to the current target, in whole display units.
class DistanceToTargetView : public engine::Cloneable<DistanceToTargetView>
{
  public:
    /// Set in the scene; not owned.
    engine::Text* _text = nullptr;

    /// Sets the text to `distance` and shows or hides the view.
    void Show(bool show, int distance);
};

} // namespace games::practice
