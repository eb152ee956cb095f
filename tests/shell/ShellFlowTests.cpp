/*
 * Runs the start-up, loading, menu and debug panel code on a test engine and checks what the user
 * would see. Durations are measured by counting calls to Step, each worth kFrame seconds, so the
 * expected times come from frame counts and not from the clock. The tests create or load a scene,
 * step it where time matters, then read the public widgets of the views. The settings store and
 * the VPN first-run flag are shared by the whole process, so the splash, debug panel and main menu
 * fixtures reset what they use before and after each test.
 */
#include "app/core/SoftwareVersion.h"
#include "app/overlays/AsyncSceneLoadingView.h"
#include "app/threading/RoutineHost.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "data/DatabaseManager.h"
#include "engine/EngineTestSupport.h"
#include "engine/io/Paths.h"
#include "engine/resources/TemplateRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/debug/DebugPanelData.h"
#include "shell/debug/DebugPanelUI.h"
#include "shell/menu/LoadLvls.h"
#include "shell/menu/MainMenuUIController.h"
#include "shell/startup/AppInitializeManager.h"
#include "shell/startup/SplashScene.h"
#include "shell/startup/UISplashScene.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

using engine::testing::EngineTest;

constexpr double kFrame = 1.0 / 60.0;

/// The splash with a plain scene standing in for the main menu.
class SplashFlowTest : public EngineTest
{
  protected:
    SplashFlowTest()
    {
        engine::KeyValueStore::Instance().DeleteAll();
        app::SplashScene::Register(GetEngine().Scenes());
        GetEngine().Scenes().Register("MainNew", 1, [](engine::Scene&) { engine::SceneObject::Create("Menu"); });
    }
    ~SplashFlowTest() override { engine::KeyValueStore::Instance().DeleteAll(); }

    /// Frames until the main menu is active; the seconds it took.
    double RunUntilMenu(float& lastFill)
    {
        EXPECT_TRUE(GetEngine().Scenes().LoadScene(app::SplashScene::kName));
        // Gives up after 600 frames, 10 simulated seconds, so a splash that never switches scene
        // cannot hang the test.
        for (int frame = 1; frame <= 600; ++frame)
        {
            // The fill is read before the step, since the step that activates the menu also
            // removes the splash. The value left here is therefore that of the last frame the
            // splash was alive.
            if (const app::UISplashScene* splash = app::UISplashScene::Instance())
                lastFill = splash->Fill();
            Step(kFrame);
            if (GetEngine().Scenes().ActiveScene().Name() == "MainNew")
                return frame * kFrame;
        }
        return -1.0;
    }
};

TEST_F(SplashFlowTest, BarFillsOverAboutOneSecondThenTheMenuLoads)
{
    float lastFill = 0.0f;
    const double seconds = RunUntilMenu(lastFill);
    // 0.5 s + 0.5 s of start-up waits, then about 1 s of filling and one frame at 100 %.
    EXPECT_GT(seconds, 1.95);
    // Waits, filling and the last frame add up to 2 s + 1/60 s, about 2.02 s, so the window leaves
    // a few frames on either side for rounding.
    EXPECT_LT(seconds, 2.15);
    EXPECT_GT(lastFill, 0.99f) << "the bar is (about) full before the switch";
    EXPECT_EQ(app::UISplashScene::Instance(), nullptr) << "the splash is gone with its scene";
}

// The database's opening sits below the shell: it reaches the splash's wait panel only through
// the panel the splash installs when it wakes.
TEST_F(SplashFlowTest, WaitPanelShowsWhileTheDatabaseOpens)
{
    ASSERT_TRUE(GetEngine().Scenes().LoadScene(app::SplashScene::kName));
    // One frame lets the splash wake, which is when it hands over its wait panel.
    Step(kFrame);
    app::UISplashScene* splash = app::UISplashScene::Instance();
    ASSERT_NE(splash, nullptr);
    engine::SceneObject* panel = splash->_waitPanelDbMigration.Get();
    ASSERT_NE(panel, nullptr);
    // Hidden by hand, so that finding it active in the callback can only come from the opening
    // itself.
    panel->SetActive(false);

    bool shownWhileOpening = false;
    auto* host = engine::SceneObject::Create("Host")->AddComponent<app::RoutineHost>();
    // Init calls the lambda while the database is opening. No Step follows, so both expectations
    // rely on the routine running through to its end inside StartRoutine.
    host->StartRoutine(data::DatabaseManager::Init([&] { shownWhileOpening = panel->ActiveSelf(); }));
    EXPECT_TRUE(shownWhileOpening);
    EXPECT_FALSE(panel->ActiveSelf()) << "hidden again once the database is open";
}

TEST_F(SplashFlowTest, VersionLineAndPercentShowWhileFilling)
{
    ASSERT_TRUE(GetEngine().Scenes().LoadScene(app::SplashScene::kName));
    for (int frame = 0; frame < 90; ++frame) // 1.5 s: half-way through the fill
        Step(kFrame);
    const app::UISplashScene* splash = app::UISplashScene::Instance();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->_version->text, "Version " + app::SoftwareVersion::ShortVersion());
    EXPECT_TRUE(splash->_version->Owner().Parent()->ActiveSelf());
    // After 1 s of waits, 0.5 s of the 1 s fill has passed, so the bar stands near 0.5; the wide
    // bounds allow for how the frames fall.
    EXPECT_GT(splash->_loadingProgressBar->Value(), 0.3f);
    EXPECT_LT(splash->_loadingProgressBar->Value(), 0.7f);
    EXPECT_NE(splash->_loadingPercent->text.find('%'), std::string::npos);
}

struct CacheCase
{
    bool sameVersionStored;
    bool cacheFileRemains;
};

class SplashCacheTest : public SplashFlowTest, public testing::WithParamInterface<CacheCase>
{
};

// A start with the running version already stored leaves the file and the Localization key; a
// start without it removes both. The key is compared with sameVersionStored, as the two go
// together.
TEST_P(SplashCacheTest, DeviceCacheGoesOnlyWithANewBuild)
{
    const std::filesystem::path cache = engine::Paths::DataFolder() / "unit-cache.sqlite";
    std::filesystem::create_directories(cache.parent_path());
    std::ofstream(cache) << "cache";
    if (GetParam().sameVersionStored)
        engine::KeyValueStore::Instance().SetString("SoftwareVersion", app::SoftwareVersion::Version());
    engine::KeyValueStore::Instance().SetString("Localization", "kept?");
    float lastFill = 0.0f;
    ASSERT_GT(RunUntilMenu(lastFill), 0.0);
    EXPECT_EQ(std::filesystem::exists(cache), GetParam().cacheFileRemains);
    EXPECT_EQ(engine::KeyValueStore::Instance().HasKey("Localization"), GetParam().sameVersionStored);
    std::filesystem::remove(cache);
}

INSTANTIATE_TEST_SUITE_P(Starts, SplashCacheTest, testing::Values(CacheCase{true, true}, CacheCase{false, false}));

/// The mode buttons without a launch monitor.
class LoadLvlsTest : public EngineTest
{
  protected:
    LoadLvlsTest()
    {
        engine::SceneObject& canvas = app::ShellWidgets::CreateCanvas("Canvas");
        feedback = engine::DefaultControls::CreateText("Feedback", &canvas, "");
        feedback->Owner().SetActive(false);
        loader = engine::SceneObject::Create("Menu")->AddComponent<app::LoadLvls>();
        loader->_dashboardUserFeedback = feedback;
    }
    void Seconds(double seconds)
    {
        // Rounds to the nearest frame count, since a quotient such as 269.999 would lose a frame
        // if it were truncated.
        for (long frames = std::lround(seconds / kFrame); frames > 0; --frames)
            Step(kFrame);
    }
    engine::Text* feedback = nullptr;
    app::LoadLvls* loader = nullptr;
};

TEST_F(LoadLvlsTest, SecondPressKeepsTheWarningFiveSecondsFromThen)
{
    loader->LoadPracticeLevel();
    EXPECT_EQ(loader->SelectedGameType(), simulation::GAME_RULES_TYPE::Practice);
    EXPECT_TRUE(feedback->Owner().ActiveSelf());
    EXPECT_EQ(feedback->text, "Please Verify Device Connectivity");
    Seconds(3.0);
    loader->LoadWedgeMatrix();
    EXPECT_EQ(loader->SelectedGameType(), simulation::GAME_RULES_TYPE::WedgeMatrix);
    // The second press came at 3 s, so this ends at 7.5 s: a first timer still running would have
    // hidden the text at 5 s. The next 0.6 s goes to 8.1 s, just past the second timer's end at 8
    // s.
    Seconds(4.5);
    EXPECT_TRUE(feedback->Owner().ActiveSelf()) << "the first timer was stopped";
    Seconds(0.6);
    EXPECT_FALSE(feedback->Owner().ActiveSelf());
    EXPECT_EQ(app::AsyncSceneLoadingView::LoadsStarted(), 0) << "no scene load without a device";
}

class LoadingViewTest : public EngineTest
{
};

TEST_F(LoadingViewTest, QuickLoadStillRunsTheBarForTheLoadingTime)
{
    GetEngine().Scenes().Register("Target", 5, [](engine::Scene&) { engine::SceneObject::Create("Thing"); });
    // The target scene is trivial to build, so the 3 s passed here, and not the work of loading,
    // decides how long the bar runs.
    app::AsyncSceneLoadingView::LoadScene("Target", 3.0f);
    const app::AsyncSceneLoadingView* view = app::AsyncSceneLoadingView::Instance();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->_loadingProgressBar.Get(), nullptr) << "the view comes from its template";
    int frames = 0;
    while (GetEngine().Scenes().ActiveScene().Name() != "Target" && frames < 600)
    {
        Step(kFrame);
        ++frames;
    }
    // 0.25 s before the load and 3 s of bar, whatever the real loading time; 0.25 s later the
    // scene is let in, and the view covers it 0.5 s longer.
    EXPECT_GE(frames * kFrame, 3.45);
    EXPECT_FLOAT_EQ(view->Fill(), 1.0f);
    // The view outlives the scene switch and hides itself later: 0.25 + 3 + 0.25 + 0.5 gives 4.0 s
    // from the start, inside the 3.95 to 4.2 s window.
    while (view->Owner().ActiveSelf() && frames < 600)
    {
        Step(kFrame);
        ++frames;
    }
    EXPECT_GE(frames * kFrame, 3.95);
    EXPECT_LT(frames * kFrame, 4.2);
}

struct EsnCase
{
    const char* device;
    const char* cached;
    const char* session;
    const char* expected;
};

class EsnChoiceTest : public testing::TestWithParam<EsnCase>
{
};

TEST_P(EsnChoiceTest, DeviceThenCacheThenNewestSession)
{
    const EsnCase& c = GetParam();
    EXPECT_EQ(app::AppInitializeManager::ChooseEsn(c.device, c.cached, c.session), c.expected);
}

// Each row drops one more source from the front: without DEV1 the choice is CACHE, and without
// CACHE it is DB.
INSTANTIATE_TEST_SUITE_P(Serials, EsnChoiceTest,
                         testing::Values(EsnCase{"DEV1", "CACHE", "DB", "DEV1"}, EsnCase{"", "CACHE", "DB", "CACHE"},
                                         EsnCase{"", "", "DB", "DB"}, EsnCase{"", "", "", ""}));

/// A copy of the panel's template on a canvas, on an emptied store.
class DebugPanelTest : public EngineTest
{
  protected:
    DebugPanelTest() { engine::KeyValueStore::Instance().DeleteAll(); }
    ~DebugPanelTest() override { engine::KeyValueStore::Instance().DeleteAll(); }

    // Anything the panel should find in the store must be written before this call, because the
    // fields are filled while the panel is created.
    app::DebugPanelUI& Build()
    {
        app::DebugPanelUI::RegisterTemplate(GetEngine().Templates());
        engine::SceneObject& canvas = app::ShellWidgets::CreateCanvas("Canvas");
        engine::SceneObject* panel = GetEngine().Templates().Instantiate(app::DebugPanelUI::kTemplateName, &canvas);
        EXPECT_NE(panel, nullptr);
        return *panel->GetComponent<app::DebugPanelUI>();
    }
    // Texts in the order of RangeInputs: a lower then an upper bound for speed, horizontal angle,
    // launch angle, side spin, back spin and club speed.
    static std::vector<std::string> Inputs(const app::DebugPanelUI& ui)
    {
        std::vector<std::string> texts;
        for (const auto& input : ui.RangeInputs)
            texts.push_back(input->GetText());
        return texts;
    }
};

TEST_F(DebugPanelTest, FirstRunShowsTheDefaultsAndStoresNoRanges)
{
    app::DebugPanelUI& ui = Build();
    EXPECT_EQ(Inputs(ui), (std::vector<std::string>{"45", "45", "-25", "25", "15", "15", "-1000", "1000", "-1000",
                                                    "1000", "10", "50"}));
    EXPECT_FALSE(engine::KeyValueStore::Instance().HasKey("DebugPanelSettings"));
    EXPECT_EQ(engine::KeyValueStore::Instance().GetString("EmulatorInput"),
              (engine::Paths::DataFolder() / "ShotsToEmulateInput.csv").string());
    EXPECT_FALSE(ui.Panel->ActiveSelf()) << "the panel starts closed";
    ui.Data()->Show();
    EXPECT_TRUE(ui.Panel->ActiveSelf());
}

TEST_F(DebugPanelTest, EqualBoundsGiveExactlyThatShotAndAreStored)
{
    app::DebugPanelUI& ui = Build();
    std::vector<app::DebugPanelData::TestShot> sent;
    ui.Data()->SetShotSink([&](const app::DebugPanelData::TestShot& shot) { sent.push_back(shot); });
    const char* values[] = {"120", "120", "2", "2", "14", "14", "-300", "-300", "2500", "2500", "90", "90"};
    // Lower and upper bounds are the same in every pair, so the random draw has one possible
    // result and exact float comparison works.
    for (std::size_t i = 0; i < 12; ++i)
        ui.RangeInputs[i]->SetText(values[i]);
    ASSERT_TRUE(ui.Data()->MakeShot());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].speed, 120.0f);
    EXPECT_EQ(sent[0].horizontalAngle, 2.0f);
    EXPECT_EQ(sent[0].launchAngle, 14.0f);
    EXPECT_EQ(sent[0].sideSpin, -300.0f);
    EXPECT_EQ(sent[0].backSpin, 2500.0f);
    EXPECT_EQ(sent[0].clubSpeed, 90.0f);
    // Side spin and back spin add up to -300 + 2500 = 2200 at both ends of the range.
    EXPECT_EQ(sent[0].totalSpin, 2200.0f) << "drawn between the sums of the bounds";
    EXPECT_GE(sent[0].spinAxis, -30.0f);
    EXPECT_LE(sent[0].spinAxis, 30.0f);
    const auto stored = nlohmann::json::parse(engine::KeyValueStore::Instance().GetString("DebugPanelSettings"));
    EXPECT_EQ(stored.at("MaxClubSpeed").get<float>(), 90.0f);

    // Index 3 is the upper bound of the horizontal angle. The unchanged count of sent shots below
    // proves that nothing reached the sink.
    ui.RangeInputs[3]->SetText("wide");
    EXPECT_FALSE(ui.Data()->MakeShot()) << "a field that does not parse stops the shot";
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(DebugPanelTest, OlderSettingsWithoutClubSpeedsLeaveThoseFieldsAlone)
{
    nlohmann::json older = nlohmann::json::object();
    for (int i = 0; i < 10; ++i)
        older[app::DebugPanelData::KeyName(static_cast<app::DebugPanelData::DebugPanelSavingKeys>(i))] = i + 1;
    engine::KeyValueStore::Instance().SetString("DebugPanelSettings", older.dump());
    app::DebugPanelUI& ui = Build();
    // The last two fields stay blank and do not fall back to 10 and 50: the defaults apply when no
    // settings are stored, not key by key.
    EXPECT_EQ(Inputs(ui), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "", ""}));
}

} // namespace

namespace
{

class MainMenuControllerTest : public engine::testing::EngineTest
{
  protected:
    MainMenuControllerTest() { app::MainMenuUIController::ResetVpnDetectorFirstRun(); }
    ~MainMenuControllerTest() override { app::MainMenuUIController::ResetVpnDetectorFirstRun(); }
};

TEST_F(MainMenuControllerTest, VpnCheckStartsOnlyOnTheFirstMenuAndTheNoticeFollowsTheAnswer)
{
    auto* notice = engine::SceneObject::Create("Notice");
    notice->SetActive(false); // as the scene leaves it
    // Adding the component already uses up the first run, as the flag reads false below without a
    // frame being stepped.
    auto* first = engine::SceneObject::Create("Menu")->AddComponent<app::MainMenuUIController>();
    first->_vpnDetectedView = notice;
    EXPECT_FALSE(app::MainMenuUIController::IsVpnDetectorFirstRun());
    first->OnVpnStatusChanged(false, app::VPNType::Default);
    EXPECT_FALSE(notice->ActiveSelf());
    first->OnVpnStatusChanged(true, app::VPNType::VPNAdapter);
    EXPECT_TRUE(notice->ActiveSelf());

    // The menu again, after a range session: no second check.
    engine::SceneObject::Create("Menu again")->AddComponent<app::MainMenuUIController>();
    EXPECT_FALSE(app::MainMenuUIController::IsVpnDetectorFirstRun());
}

} // namespace
