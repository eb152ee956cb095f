#include "app/widgets/drawing/CogIcon.h"

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace app
{

std::shared_ptr<engine::Sprite> CogIcon::Sprite()
{
    // Drawn on the main thread, like every picture the interface shows.
    static std::shared_ptr<engine::Sprite> drawn;
    if (drawn)
        return drawn;
    constexpr int kSide = 64;
    auto texture = std::make_shared<engine::Texture2D>(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            const float dx = (static_cast<float>(x) + 0.5f) / kSide - 0.5f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSide - 0.5f;
            const float radius = std::sqrt(dx * dx + dy * dy);
            // The rim reaches out into a tooth where the direction lies near one of eight.
            const float rim = std::cos(std::atan2(dy, dx) * 8.0f) > 0.3f ? 0.46f : 0.35f;
            const bool solid = radius <= rim && radius >= 0.15f;
            texture->SetPixel32(x, y, solid ? engine::Color32{255, 255, 255, 255} : engine::Color32{0, 0, 0, 0});
        }
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    texture->Apply();
    drawn = engine::Sprite::FromTexture(std::move(texture));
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
