#pragma once

#include <memory>

namespace engine
{
class Sprite;
} // namespace engine

namespace accounts
{

enum class ClubIconKind;

/// The pictures of the club kinds in the bag editor: a white club silhouette (head and shaft) on
/// a transparent square, tinted by the image that shows it. Drawn once per kind.
class ClubIconArt
{
  public:
    ClubIconArt() = delete;

    /// Texels on each side of a picture.
    static constexpr int kSize = 64;

    /// The picture of a kind; null for `ClubIconKind::None`.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> Sprite(ClubIconKind kind);
};

} // namespace accounts
