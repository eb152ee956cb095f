#pragma once

namespace data
{
class ApplicationDataManager;
}

namespace hud
{
class GameUIHolder;
}

namespace simulation
{

class CGameManager;
class ClubService;
class GameTypeModel;

/// Access from outside the range graph to the process's application data manager and to the
/// running range's game manager, game-type model and view holder (null outside the range).
class Controllers
{
  public:
    Controllers() = delete;

    /// Re-initialises the data manager with the game manager and club service, or creates it on
    /// the first call; then replaces the three range references (null included).
    static void Init(CGameManager* cGameManager, GameTypeModel* gameTypeModel, ClubService* clubService,
                     hud::GameUIHolder* gameUiHolder);
    /// Clears the range references when they still point at this range's objects (the range
    /// scene is going away).
    static void ForgetRange(const CGameManager* cGameManager);

    [[nodiscard]] static data::ApplicationDataManager* ApplicationDataManager();
    [[nodiscard]] static simulation::CGameManager* CGameManager();
    [[nodiscard]] static simulation::GameTypeModel* GameTypeModel();
    [[nodiscard]] static hud::GameUIHolder* GameUIHolder();
    /// Drops the data manager too (a new run in the same process).
    static void Reset();
};

} // namespace simulation
