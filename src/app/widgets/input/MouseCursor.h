#pragma once

#include "engine/assets/Texture2D.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

#include <memory>

namespace app
{

/// How a cursor picture is drawn: by the system where it can (automatic) or by the application.
enum class CursorMode
{
    Auto,
    ForceSoftware,
};

/// The mouse cursor the interface asks for: a picture with its hot spot, or the system cursor
/// (no picture). The window back end follows `Changed`. Main thread only.
class MouseCursor
{
  public:
    MouseCursor() = delete;

    /// Shows `picture` with its hot spot (pixels from the picture's top-left); null restores the
    /// system cursor.
    static void SetCursor(std::shared_ptr<engine::Texture2D> picture, engine::Vector2 hotSpot, CursorMode mode);
    static void ResetToSystem() { SetCursor(nullptr, {}, CursorMode::Auto); }

    [[nodiscard]] static const std::shared_ptr<engine::Texture2D>& Picture();
    [[nodiscard]] static engine::Vector2 HotSpot();
    [[nodiscard]] static CursorMode Mode();
    [[nodiscard]] static bool IsSystemCursor() { return Picture() == nullptr; }

    /// Raised after every change.
    static engine::Event<>& Changed();
};

} // namespace app
