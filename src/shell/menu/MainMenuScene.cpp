/*
 * Builds the main-menu scene in code: the camera, the menu object with its logic components, one
 * canvas with header, mode cards and screens, and the composition root. Register hands Build to
 * the scene manager. The helpers each create one region and wire its mode buttons to the scene's
 * single LoadLvls, while Build joins the finished views to MainMenuUIController. Creation order
 * matters: later children of the canvas lie above earlier ones, and some header objects are found
 * again by name, so BuildHeader has to run before those look-ups.
 */
#include "shell/menu/MainMenuScene.h"

#include "accounts/bag/editor/ClubManagementView.h"
#include "accounts/screens/about/AboutScreenView.h"
#include "accounts/screens/login/LoginScreenView.h"
#include "accounts/screens/login/NewPolicyAndPasswordView.h"
#include "accounts/screens/login/PlayerProfileView.h"
#include "accounts/screens/login/UserProfileButton.h"
#include "accounts/screens/profiles/CreateProfileNameView.h"
#include "accounts/screens/registration/RegistrationView.h"
#include "accounts/screens/users/UserListView.h"
#include "accounts/screens/users/UserScreens.h"
#include "app/core/ExtensionsMethods.h"
#include "app/core/SoftwareVersion.h"
#include "app/localization/LocalizationGroup.h"
#include "app/localization/LocalizationManager.h"
#include "app/localization/LocalizedText.h"
#include "app/network/InternetConnectionView.h"
#include "app/screens/ScreenController.h"
#include "app/widgets/layout/ShellWidgets.h"
#include "device/VpnDetectedView.h"
#include "device/screens/DeviceConnectionView.h"
#include "device/screens/UIConnectionStatusDevice.h"
#include "device/screens/UIConnectionStatusDot.h"
#include "device/screens/UIConnectionStatusPill.h"
#include "device/screens/UIUnitLevelingView.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/challenges/leaderboard/ChallengeLeaderboard.h"
#include "games/improvement/bagmapping/BagMappingScreens.h"
#include "games/improvement/skills/results/SkillAssessmentPerformanceView.h"
#include "games/improvement/wedgematrix/results/WedgeMatrixResultsView.h"
#include "history/export/reports/ReportsWiring.h"
#include "history/sessions/HistoryPerformanceScreen.h"
#include "history/sessions/SessionHistoryView.h"
#include "history/shots/ShotHistoryScreens.h"
#include "history/stats/UIStatsManager.h"
#include "shell/menu/LoadLvls.h"
#include "shell/menu/MainMenuDashboard.h"
#include "shell/menu/MainMenuUIController.h"
#include "shell/startup/AppInitializeManager.h"
#include "simulation/flight/CBallFlightManager.h"
#include "simulation/game/MainMenuCompositionRoot.h"

#include <atomic>

namespace app
{

namespace
{

namespace ui = ShellWidgets;

// Raised by each run of Build and read by TimesBuilt; nothing here resets it, so it counts over
// the whole process.
std::atomic<int> g_timesBuilt = 0;

using ModeEntry = void (LoadLvls::*)();

// One row of a mode card: the button's object name, its caption key and the LoadLvls method that a
// click calls.
struct ModeButton
{
    const char* name;
    const char* label; // its localisation key
    ModeEntry entry;
};

// Connects a click to one LoadLvls method given as a member pointer. The listener keeps a Ref and
// looks the loader up at each click, so a click after the loader has gone does nothing instead of
// calling through a dangling pointer.
void Bind(engine::Button& button, LoadLvls& loader, ModeEntry entry)
{
    button.onClick.AddListener(
        [loader = engine::Ref<LoadLvls>(&loader), entry]
        {
            if (LoadLvls* live = loader.Get())
                (live->*entry)();
        });
}

// Adds a small bold heading 24 units in from the parent's left edge, with y measured from its top,
// so lower places take more negative values. The label starts empty because the key supplies its
// words.
void SectionTitle(engine::SceneObject& parent, std::string_view key, float y)
{
    engine::Text& title = ui::Label("Title", parent, "", 16, ui::TextSecondary());
    title.fontStyle = engine::FontStyle::Bold;
    title.characterSpacing = 2.0f;
    ui::Place(title.Owner(), {0.0f, 1.0f}, {24.0f, y}, {400.0f, 24.0f});
    ExtensionsMethods::SetLocalizedText(title, key);
}

/// A card with a title and three mode buttons stacked in it.
void ModeCard(engine::SceneObject& parent, const char* name, std::string_view titleKey, engine::Vector2 position,
              const ModeButton (&buttons)[3], LoadLvls& loader)
{
    // The card hangs from the parent's top-right corner, so a negative y in position moves it
    // down.
    engine::Image& card = ui::Panel(name, parent, ui::Surface());
    ui::Place(card.Owner(), {1.0f, 1.0f}, position, {560.0f, 250.0f});
    SectionTitle(card.Owner(), titleKey, -18.0f);
    std::vector<LocalizedText*> captions;
    for (int i = 0; i < 3; ++i)
    {
        engine::Button& button =
            ui::FlatButton(buttons[i].name, card.Owner(), "", {512.0f, 52.0f}, false);
        // Rows are 62 apart, a 52-high button and a gap of 10: i = 0, 1, 2 gives -56, -118 and
        // -180. The last button ends at -232, which leaves 18 of the card's 250.
        ui::Place(button.Owner(), {0.5f, 1.0f}, {0.0f, -56.0f - 62.0f * static_cast<float>(i)}, {512.0f, 52.0f});
        if (auto* caption = button.Owner().FindChild("Text"))
        {
            caption->GetComponent<engine::Text>()->fontStyle = engine::FontStyle::Normal;
            // LocalizeCaption has to run before the LocalizedText is fetched, for the caption list
            // is made of those components.
            ui::LocalizeCaption(button, buttons[i].label);
            captions.push_back(caption->GetComponent<LocalizedText>());
        }
        Bind(button, loader, buttons[i].entry);
    }
    // The card's three modes are read as one list: their captions share one size.
    LocalizationGroup::Gather(card.Owner(), captions);
}

// Lays the bar across the top of the canvas and fills it. The object names matter: Build later
// finds DeviceStatus, LevelButton and ProfileButton by their path under Header and uses the
// results unchecked, so a name changed here has to be changed there too.
void BuildHeader(engine::SceneObject& canvas, MainMenuDashboard& dashboard)
{
    engine::Image& bar = ui::Panel("Header", canvas, ui::Surface());
    engine::RectTransform& rect = ui::Place(bar.Owner(), {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 76.0f});
    // Place pins the bar to a single anchor point. Spreading the anchors over the full width
    // afterwards makes the width of 0 mean the canvas width plus nothing; set before Place, they
    // would be overwritten.
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};

    engine::Text& brand = ui::Label("Brand", bar.Owner(), "MORVANE", 30, ui::TextPrimary());
    brand.fontStyle = engine::FontStyle::Bold;
    brand.characterSpacing = 5.0f;
    brand.alignment = engine::TextAnchor::MiddleLeft;
    ui::Place(brand.Owner(), {0.0f, 0.5f}, {32.0f, 0.0f}, {300.0f, 44.0f});

    // The pill shows the link's mode and opens the device-connection screen; the dot beside it
    // spells out what the link is doing and clears itself once the unit is connected.
    auto& pill = device::UIConnectionStatusPill::Build(bar.Owner(), "DeviceStatus");
    // The controls are packed leftwards from the right edge: an offset less the control's width
    // and a small gap gives the next one. The profile button at -250 is 170 wide, so with a gap of
    // 14 the pill starts at -434; the pill's 210 and a gap of 10 lead to -654 for the level
    // button.
    ui::Place(pill.Owner(), {1.0f, 0.5f}, {-434.0f, 0.0f}, {210.0f, 40.0f});
    // The dot takes the strip between the header and the mode cards, under the pill.
    auto& dot = device::UIConnectionStatusDot::Build(canvas, "StatusDot");
    ui::Place(dot.Owner(), {1.0f, 1.0f}, {-434.0f, -79.0f}, {320.0f, 30.0f});
    // Opens the levelling screen; shown only while a unit is connected.
    engine::Button& level = ui::FlatButton("LevelButton", bar.Owner(), "", {110.0f, 40.0f}, false);
    ui::LocalizeCaption(level, "Dashboard_Level");
    ui::Place(level.Owner(), {1.0f, 0.5f}, {-654.0f, 0.0f}, {110.0f, 40.0f});
    ui::ShrinkCaptionToFit(level);
    auto& deviceIcon = device::UIConnectionStatusDevice::Build(bar.Owner(), "DeviceIcon");
    ui::Place(deviceIcon.Owner(), {1.0f, 0.5f}, {-776.0f, 0.0f}, {40.0f, 40.0f});

    // The internet state between the brand and the device icon.
    auto& internet = InternetConnectionView::Build(bar.Owner(), "InternetConnection");
    ui::Place(internet.Owner(), {1.0f, 0.5f}, {-828.0f, 0.0f}, {116.0f, 30.0f});

    engine::Button& profile = ui::FlatButton("ProfileButton", bar.Owner(), "", {170.0f, 40.0f}, false);
    // The battery indicator of the overlays takes the top-right corner.
    ui::Place(profile.Owner(), {1.0f, 0.5f}, {-250.0f, 0.0f}, {170.0f, 40.0f});
    // This caption gets no localisation key: it shows the player's name, which MainMenuDashboard
    // rewrites on each Update through the reference set below.
    engine::Text* user = profile.Owner().FindChild("Text")->GetComponent<engine::Text>();
    user->fontSize = 17;
    user->fontStyle = engine::FontStyle::Normal;

    dashboard._userName = user;
    // The profile colour of the signed-in user, left of the name.
    engine::Image* colour = engine::DefaultControls::CreateImage("ProfilePicture", &profile.Owner(), {14.0f, 14.0f});
    ui::Place(colour->Owner(), {0.0f, 0.5f}, {12.0f, 0.0f}, {14.0f, 14.0f});
    // The dot is decoration on a button, so it takes no part in pointer hits.
    colour->raycastTarget = false;
    profile.Owner().AddComponent<accounts::UserProfileButton>()->_profilePicture = colour;
}

// Fills the left column with a heading, a description and the practice button. The card's height
// of 516 equals the right column's two cards of 250 and the 16 between them.
void BuildPracticeCard(engine::SceneObject& parent, LoadLvls& loader)
{
    engine::Image& card = ui::Panel("PracticeCard", parent, ui::Surface());
    // This card hangs from the left corner and the mode cards from the right. Their widths, 592
    // and 560, need 1152 together, so with the 64 taken off for margins a canvas under 1216 wide
    // would make them overlap.
    ui::Place(card.Owner(), {0.0f, 1.0f}, {0.0f, 0.0f}, {592.0f, 516.0f});

    engine::Image& stripe = ui::Panel("Stripe", card.Owner(), ui::AccentDark());
    engine::RectTransform& stripeRect = ui::Place(stripe.Owner(), {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 6.0f});
    stripeRect.anchorMin = {0.0f, 1.0f};
    stripeRect.anchorMax = {1.0f, 1.0f};

    SectionTitle(card.Owner(), "Dashboard_DrivingRange", -30.0f);
    engine::Text& title = ui::Label("Heading", card.Owner(), "", 54, ui::TextPrimary());
    title.fontStyle = engine::FontStyle::Bold;
    ui::Place(title.Owner(), {0.0f, 1.0f}, {24.0f, -64.0f}, {540.0f, 70.0f});
    ExtensionsMethods::SetLocalizedText(title, "Dashboard_Practice");
    engine::Text& body = ui::Label("Body", card.Owner(), "", 20, ui::TextSecondary());
    body.lineSpacing = 1.2f;
    ui::Place(body.Owner(), {0.0f, 1.0f}, {24.0f, -150.0f}, {540.0f, 110.0f});
    ExtensionsMethods::SetLocalizedText(body, "Dashboard_PracticeDescription");

    engine::Button& practice = ui::FlatButton("PracticeButton", card.Owner(), "", {544.0f, 72.0f}, true);
    // Anchored to the card's bottom edge, unlike the texts above, so the button keeps its place
    // when they are moved or resized.
    ui::Place(practice.Owner(), {0.5f, 0.0f}, {0.0f, 24.0f}, {544.0f, 72.0f});
    if (auto* caption = practice.Owner().FindChild("Text"))
        caption->GetComponent<engine::Text>()->fontSize = 24;
    ui::LocalizeCaption(practice, "Dashboard_StartPractice");
    Bind(practice, loader, &LoadLvls::LoadPracticeLevel);
}

void Build(engine::Scene&)
{
    ++g_timesBuilt;
    engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = ui::Background();

    engine::SceneObject* menu = engine::SceneObject::Create("MainMenu");
    auto* flightManager = menu->AddComponent<simulation::CBallFlightManager>();
    menu->AddComponent<AppInitializeManager>();
    auto* loader = menu->AddComponent<LoadLvls>();

    engine::SceneObject& canvas = ui::CreateCanvas("MainMenuCanvas");
    ui::Stretch(ui::Panel("Background", canvas, ui::Background()).Owner());
    auto* dashboard = canvas.AddComponent<MainMenuDashboard>();
    BuildHeader(canvas, *dashboard);

    engine::SceneObject* modes = &engine::DefaultControls::CreateRect("Modes", &canvas)->Owner();
    engine::RectTransform& modesRect = ui::Stretch(*modes);
    modesRect.anchorMin = {0.0f, 0.0f};
    modesRect.anchorMax = {1.0f, 1.0f};
    // The area gives up 64 in width and 176 in height. About a centred pivot that is 32 at each
    // side and, with the shift of -26, 114 at the top (88 + 26) and 62 at the bottom (88 - 26).
    // The status dot's strip, 79 to 109 below the canvas top, thus stays clear of the cards.
    modesRect.sizeDelta = {-64.0f, -76.0f - 100.0f};
    modesRect.anchoredPosition = {0.0f, -26.0f};
    BuildPracticeCard(*modes, *loader);

    // The arrays may be local: Bind copies each member pointer into its listener, and the names
    // and keys are string literals.
    const ModeButton challenges[3] = {
        {"LongDriveButton", "Dashboard_LongDrive", &LoadLvls::LoadLongDrivChallenge},
        {"ClosestToPinButton", "Dashboard_ClosestToPin", &LoadLvls::LoadClosestToPinChallenge},
        {"TargetPracticeButton", "Dashboard_TargetPractice", &LoadLvls::LoadTargetPracticeChallenge},
    };
    ModeCard(*modes, "ChallengesCard", "Dashboard_Challenges", {0.0f, 0.0f}, challenges, *loader);
    const ModeButton improvement[3] = {
        {"SkillsAssessmentButton", "ProfileHistory_SkillsAssesments", &LoadLvls::LoadSkillsAssessment},
        {"BagMappingButton", "ProfileHistory_BagMapping", &LoadLvls::LoadBagMapping},
        {"WedgeMatrixButton", "ProfileHistory_WedgeMatrix", &LoadLvls::LoadWedgeMatrix},
    };
    // Placed 266 down: the first card's 250 and a gap of 16.
    ModeCard(*modes, "ImprovementCard", "Dashboard_GameImprovement", {0.0f, -266.0f}, improvement, *loader);

    engine::Text& feedback = ui::Label("DashboardUserFeedback", canvas, "", 20, ui::Warning());
    feedback.fontStyle = engine::FontStyle::Bold;
    feedback.alignment = engine::TextAnchor::MiddleCenter;
    ui::Place(feedback.Owner(), {0.5f, 0.0f}, {0.0f, 46.0f}, {900.0f, 32.0f});
    // Hidden until LoadLvls has a warning to show; it switches the object on and, after its timer,
    // off again.
    feedback.Owner().SetActive(false);
    loader->_dashboardUserFeedback = &feedback;

    // The version stands on the menu itself, under the screens that open over it.
    engine::Text& version =
        ui::Label("Version", canvas, "V" + SoftwareVersion::ShortVersion(), 14, ui::TextSecondary());
    version.alignment = engine::TextAnchor::MiddleRight;
    ui::Place(version.Owner(), {1.0f, 0.0f}, {-32.0f, 14.0f}, {300.0f, 22.0f});

    auto& deviceConnection = device::DeviceConnectionView::Build(canvas);
    // Takes the button made in BuildHeader, so the header has to exist by now.
    device::UIUnitLevelingView::Build(canvas, canvas.FindChild("Header/LevelButton")->GetComponent<engine::Button>());
    auto& profilePanel = accounts::PlayerProfileView::Build(canvas);
    auto& loginScreen = accounts::LoginScreenView::Build(canvas);
    accounts::NewPolicyAndPasswordView::Build(canvas);
    // The registration and about screens open over the menu.
    auto& registration = accounts::RegistrationView::Build(canvas);
    accounts::AboutScreenView::Build(canvas);
    // The user list, the profile selection and their dialogs.
    const accounts::UserScreens userScreens = accounts::UserScreens::Build(canvas);
    // The screens the profile panel opens lie above it: the session history with what a stored
    // session opens (its shot history, a challenge's leaderboard, an improvement game's results),
    // the statistics window and the bag editor.
    history::SessionHistoryView* sessionHistory = history::SessionHistoryView::Build(canvas);
    (void)history::ShotHistoryScreens::BuildMainMenu(canvas);
    (void)history::HistoryPerformanceScreen::Build(canvas);
    if (games::challenges::ChallengeLeaderboard* leaderboard = games::challenges::ChallengeLeaderboard::Build(canvas))
        exports::ReportsWiring::ConnectEventLeaderboard(*leaderboard);
    (void)games::BagMappingScreens::BuildMainMenu(canvas);
    (void)games::SkillAssessmentPerformanceView::Build(canvas);
    (void)games::WedgeMatrixResultsView::Build(canvas);
    exports::ReportsWiring::InstallImprovementReports();
    exports::ReportsWiring::BuildScreenCapture();
    (void)history::UIStatsManager::Build(canvas);
    accounts::ClubManagementView::Build(canvas);
    // The notice of a detected VPN lies above the menu's screens, hidden until a check finds one.
    auto& vpnNotice = device::VpnDetectedView::Build(canvas);
    canvas.AddComponent<ScreenController>();
    // The controller's Awake adds listeners only for references that are set and skips the others
    // silently. Each view therefore has to be assigned before Awake runs; a forgotten one shows up
    // only as a button or step that does nothing.
    auto* controller = menu->AddComponent<MainMenuUIController>();
    controller->_deviceConnectionView = &deviceConnection;
    // The header's pill doubles as the view's device button, for which the controller's Awake
    // supplies the listener.
    deviceConnection._deviceButton = canvas.FindChild("Header/DeviceStatus")->GetComponent<engine::Button>();
    controller->_vpnDetectedView = &vpnNotice.Owner();
    controller->_profileButton = canvas.FindChild("Header/ProfileButton")->GetComponent<engine::Button>();
    controller->_sessionHistoryView = sessionHistory;
    controller->_playerProfileView = &profilePanel;
    controller->_loginScreenView = &loginScreen;
    controller->_registrationView = &registration;
    controller->_userListView = userScreens.userList;
    controller->_createProfileNameView = userScreens.createProfileName;

    // The root sits on an object of its own and is given the flight manager that was added to the
    // menu object above.
    auto* root =
        engine::SceneObject::Create("MainMenuCompositionRoot")->AddComponent<simulation::MainMenuCompositionRoot>();
    root->CBallFlightManager_ = flightManager;
}

} // namespace

void MainMenuScene::Register(engine::SceneManager& scenes)
{
    if (scenes.IsRegistered(kName))
        return;
    scenes.Register(kName, kBuildIndex, Build);
}

int MainMenuScene::TimesBuilt() { return g_timesBuilt.load(); }

} // namespace app
