/*
 * Paints a square texture pixel by pixel from a coverage function, then wraps it as a sprite. The
 * colour is white throughout, so the shape lives in the alpha alone.
 */
#include "app/widgets/drawing/WhiteShape.h"

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"

#include <algorithm>

namespace app
{

std::shared_ptr<engine::Sprite> WhiteShape(int side, const std::function<float(float dx, float dy)>& coverage)
{
    auto texture = std::make_shared<engine::Texture2D>(side, side);
    const auto size = static_cast<float>(side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            // The half pixel moves the sample to the pixel's centre: with side 4, x = 0 gives
            // -0.375 and x = 3 gives 0.375, symmetric about zero.
            const float dx = (static_cast<float>(x) + 0.5f) / size - 0.5f;
            const float dy = (static_cast<float>(y) + 0.5f) / size - 0.5f;
            texture->SetPixel(x, y, engine::Color{1.0f, 1.0f, 1.0f, std::clamp(coverage(dx, dy), 0.0f, 1.0f)});
        }
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    texture->Apply();
    return engine::Sprite::FromTexture(std::move(texture));
}

} // namespace app
