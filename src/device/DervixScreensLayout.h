#pragma once

#include <string>

namespace engine
{
class Button;
class SceneObject;
class Text;
} // namespace engine

namespace device::DervixScreensLayout
{

/// A full-screen dim with a centred card of `height` under `canvas`; returns the card. The screen
/// object is the returned card's parent.
engine::SceneObject& Sheet(engine::SceneObject& canvas, const std::string& name, float height);
/// The card's title at its top and a close button at its top right (returned).
engine::Button& TitleAndClose(engine::SceneObject& card, const std::string& titleKey, const std::string& closeKey);
/// A wrapped text of `key` at `y` below the card's top.
engine::Text& Body(engine::SceneObject& card, const std::string& key, float y, float height);

} // namespace device::DervixScreensLayout
