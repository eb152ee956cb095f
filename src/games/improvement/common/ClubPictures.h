#pragma once

#include "simulation/clubs/Club.h"

#include <memory>
#include <string_view>

namespace engine
{
class Image;
class Sprite;
} // namespace engine

namespace games
{

/// The pictures of the club kinds (driver, wood, hybrid, iron, wedge, putter and no club) that
/// the improvement screens show beside a club's name: drawn once per kind, then shared.
class ClubPictures
{
  public:
    ClubPictures() = delete;

    /// Width and height of every picture, pixels.
    static constexpr int kSide = 128;

    /// The picture of a club kind.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> Of(simulation::ClubIconType kind);
    /// The picture of the club of that name (the no-club picture for an unknown name).
    [[nodiscard]] static std::shared_ptr<engine::Sprite> OfClub(std::string_view clubName);
    /// Shows the club's picture on `image`, untinted.
    static void Show(engine::Image& image, std::string_view clubName);
};

} // namespace games
