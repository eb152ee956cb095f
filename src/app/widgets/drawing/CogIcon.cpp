#include "app/widgets/drawing/CogIcon.h"

#include "app/widgets/drawing/WhiteShape.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace app
{

std::shared_ptr<engine::Sprite> CogIcon::Sprite()
{
    // Drawn on the main thread, like every picture the interface shows.
    static std::shared_ptr<engine::Sprite> drawn;
    if (!drawn)
        drawn = WhiteShape(64,
                           [](float dx, float dy)
                           {
                               const float radius = std::sqrt(dx * dx + dy * dy);
                               // The rim reaches out into a tooth where the direction lies near one of eight.
                               const float rim = std::cos(std::atan2(dy, dx) * 8.0f) > 0.3f ? 0.46f : 0.35f;
                               return radius <= rim && radius >= 0.15f ? 1.0f : 0.0f;
                           });
    return drawn;
}

engine::Image& CogIcon::AddTo(engine::SceneObject& button, float side)
{
    engine::Image* icon = engine::DefaultControls::CreateImage("Icon", &button, {side, side});
    icon->sprite = Sprite();
    icon->raycastTarget = false;
    return *icon;
}

} // namespace app
