/*
 * Loads the range and main-menu scenes in turn and checks what each leaves in the static
 * `Controllers` registry. The range publishes its game manager and game type there, the menu
 * clears both, and the same data manager object serves the next visit. A second test counts the
 * listeners on the internet verifier, which is a singleton shared by all tests. The subscription
 * state is static too, so the fixture resets it around each test.
 */
#include "app/network/NetworkInternetVerification.h"
#include "data/ApplicationDataManager.h"
#include "simulation/RangeTestSupport.h"
#include "simulation/game/MainMenuCompositionRoot.h"

namespace simulation::testing
{

namespace
{

class CompositionRootTest : public RangeTest
{
  protected:
    void SetUp() override
    {
        RangeTest::SetUp();
        MainMenuCompositionRoot::ResetInternetCheckSubscription();
    }

    void TearDown() override
    {
        MainMenuCompositionRoot::ResetInternetCheckSubscription();
        RangeTest::TearDown();
    }

    void LoadMenu()
    {
        Engine().Scenes().LoadScene(app::MainMenuScene::kName);
        Frame(0.0);
    }
};

TEST_F(CompositionRootTest, TheRangeRegistersItselfAndTheMenuClearsIt)
{
    LoadRange();
    data::ApplicationDataManager* dataManager = Controllers::ApplicationDataManager();
    ASSERT_NE(dataManager, nullptr);
    EXPECT_EQ(Controllers::CGameManager(), &Manager());
    EXPECT_EQ(dataManager->GameManager(), &Manager());
    EXPECT_EQ(Controllers::GameTypeModel(), Root().GameType());

    LoadMenu();
    EXPECT_EQ(Controllers::CGameManager(), nullptr);
    EXPECT_EQ(Controllers::GameTypeModel(), nullptr);
    EXPECT_EQ(Controllers::GameUIHolder(), nullptr);

    // A second visit re-initialises the same data manager.
    LoadRange();
    EXPECT_EQ(Controllers::ApplicationDataManager(), dataManager);
    EXPECT_EQ(dataManager->GameManager(), &Manager());
}

TEST_F(CompositionRootTest, TheMenuSubscribesTheInternetCheckOnceHoweverOftenItStarts)
{
    auto& verifier = app::NetworkInternetVerification::instance();
    // Taken as a baseline because the singleton may already carry other listeners.
    const std::size_t before = verifier.OnStateChanged.Count();
    LoadMenu();
    LoadRange();
    LoadMenu();
    LoadMenu();
    // Three menu loads must add one listener, not three.
    EXPECT_EQ(verifier.OnStateChanged.Count(), before + 1);
    EXPECT_TRUE(MainMenuCompositionRoot::IsInternetCheckSubscribed());
}

} // namespace

} // namespace simulation::testing
