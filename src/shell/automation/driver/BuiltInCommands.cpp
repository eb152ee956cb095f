/*
 * Provides the general commands of a script: letting time pass, pressing and sliding objects,
 * taking pictures and dumps, checking scenes and texts, and ending the run. Each handler first
 * turns its words into a checked value through the small helpers, which throw a ScriptError on bad
 * input, and then acts through the host, the pointer or the interface probe. Clicks and slides run
 * one frame afterwards, so that the next command sees their effect. The expect commands look once,
 * while wait-text runs frames first and then leaves the verdict to the same check as expect-text.
 */
#include "shell/automation/driver/BuiltInCommands.h"

#include "engine/core/Engine.h"
#include "engine/draw/FrameDrawer.h"
#include "engine/input/InputQueue.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "shell/AppHost.h"
#include "shell/automation/driver/InterfaceProbe.h"
#include "shell/automation/driver/Pointer.h"
#include "shell/automation/driver/ScriptDriver.h"
#include "shell/automation/driver/ScriptError.h"
#include "shell/automation/driver/ScriptText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <chrono>
#include <thread>
#include <fstream>

namespace app::automation
{

namespace
{

// Takes the argument as a whole, spaces included, so texts and file names of several words need no
// special handling. The result refers into the command and is valid only as long as the command
// is.
const std::string& OnlyArgument(const ScriptCommand& command, const char* what)
{
    if (command.argument.empty())
        throw ScriptError(std::string("needs ") + what);
    return command.argument;
}

/// The one word of a command, or nothing when it has none or more.
std::string_view OneWord(const ScriptCommand& command)
{
    return command.words.size() == 1 ? std::string_view(command.words[0]) : std::string_view();
}

// The upper limit is a day's worth of frames at the host's rate, so it moves with that rate: at 60
// frames per second it would be 86400 * 60 = 5184000.
long long ParseFrameCount(const ScriptCommand& command, const AppHost& host)
{
    const long long dayOfFrames = host.FramesFor(ScriptText::kMaxSeconds);
    const auto count = ScriptText::ParseCount(OneWord(command), dayOfFrames);
    if (!count)
        throw ScriptError("needs a whole number of frames from 0 to " + std::to_string(dayOfFrames) + " (a day), got " +
                          ScriptText::Quote(command.argument));
    return *count;
}

// Turns the optional result of the shared parser into a plain number or an error that quotes what
// was given, so the handlers below need no check of their own.
double ParseSeconds(const ScriptCommand& command)
{
    const auto seconds = ScriptText::ParseSeconds(OneWord(command));
    if (!seconds)
        throw ScriptError("needs a number of seconds from 0 to 86400 (a day), got " +
                          ScriptText::Quote(command.argument));
    return *seconds;
}

std::string Quoted(const std::string& text) { return ScriptText::Quote(text); }

/// Clicks the centre of an object through the event system, as a finger would, and fails when
/// something else is on top there or the object lies outside the screen.
void Click(AppHost& host, const std::string& path)
{
    engine::SceneObject* object = InterfaceProbe::FindByPath(path);
    if (object == nullptr)
        throw ScriptError("no object " + Quoted(path));
    // The tap comes before the frame: the frame is what lets the interface react, and the command
    // returns only after it.
    Pointer::Tap(*object, Quoted(path));
    host.RunFrames(1);
}

void Screenshot(AppHost& host, const std::string& file)
{
    // Both cases mean that no picture can come: there is no drawer at all, or its renderer is not
    // drawing. The null test must stay first, as the second one goes through the pointer.
    engine::FrameDrawer* drawer = host.Drawer();
    if (drawer == nullptr || !drawer->GetRenderer().IsDrawing())
        throw ScriptError("no picture to take in a headless run; run with --offscreen or on a display");
    // Texts seen for the first time show from the frame after; let them in first.
    if (drawer->GetRenderer().Fonts().NeedsRebuild())
        host.RunFrames(1);
    // The request may outlive this command: when no frame is drawn (the run has ended) the drawer
    // answers at shutdown, so the answer goes to state the callback shares, never to our locals.
    struct Answer
    {
        bool finished = false;
        bool written = false;
        std::string error;
    };
    const auto answer = std::make_shared<Answer>();
    // The callback captures the shared pointer by value, which keeps the answer alive for a late
    // call even after this function has thrown.
    drawer->RequestScreenshot(file,
                              [answer](bool ok, const std::string& reason)
                              {
                                  answer->finished = true;
                                  answer->written = ok;
                                  answer->error = reason;
                              });
    // The request is carried out when a frame is drawn, so one frame must run before the answer is
    // read.
    host.RunFrames(1);
    const bool finished = answer->finished;
    const bool written = answer->written;
    const std::string& error = answer->error;
    if (!finished)
        throw ScriptError("no frame was drawn (the run has ended)");
    if (!written)
        throw ScriptError("cannot write " + Quoted(file) + ": " + error);
}

// Passes when some text on show equals the expected one in full; a part of a longer text does not
// count. Otherwise the error lists what is shown, which helps to spot a small difference in
// wording.
void ExpectText(const std::string& expected)
{
    const auto texts = InterfaceProbe::ShownTexts();
    if (std::find(texts.begin(), texts.end(), expected) != texts.end())
        return;
    std::string shown;
    // At most eight texts are listed to keep the message short: with ten on show, the last two are
    // left out. With none on show, the list is dropped from the message.
    for (std::size_t i = 0; i < texts.size() && i < 8; ++i)
        shown += (i == 0 ? "" : ", ") + Quoted(texts[i]);
    throw ScriptError("no text on show reads " + Quoted(expected) + (shown.empty() ? "" : "; shown: " + shown));
}

engine::SceneManager& Scenes() { return engine::Engine::Instance().Scenes(); }

} // namespace

void BuiltInCommands::Register(ScriptDriver& driver)
{
    driver.Register({"frames", "N", "run N frames (a day's worth at most)"}, [&driver](const ScriptCommand& command)
                    { driver.Host().RunFrames(ParseFrameCount(command, driver.Host())); });
    // Counts frames and not real time: the seconds are converted into a number of frames, which
    // may run faster than the clock. Use wall-seconds for what depends on real time.
    driver.Register({"seconds", "S", "run S seconds worth of frames at the target frame rate (86400 at most)"},
                    [&driver](const ScriptCommand& command)
                    { driver.Host().RunFrames(driver.Host().FramesFor(ParseSeconds(command))); });
    // The condition is never true, so the wait cannot end early on it and runs for the full time.
    // Its result carries no news and is dropped.
    driver.Register({"wall-seconds", "S",
                     "run frames until S seconds of both frames and wall-clock time have passed (for what "
                     "depends on the real clock)"},
                    [&driver](const ScriptCommand& command)
                    { (void)driver.Host().RunFramesAndWaitUntil(ParseSeconds(command), [] { return false; }); });
    driver.Register({"click", "PATH",
                     "click the centre of the object at PATH ('/'-separated names from the scene root); fails "
                     "when another object covers it"},
                    [&driver](const ScriptCommand& command)
                    { Click(driver.Host(), OnlyArgument(command, "a path of object names")); });
    driver.Register({"slide", "PATH VALUE",
                     "drag the slider at PATH from its handle to VALUE as a finger does; fails when it cannot be "
                     "reached or does not come to VALUE"},
                    [&driver](const ScriptCommand& command)
                    {
                        // A wrong number of words and a value that is no number both leave this
                        // empty, so one check covers them. It also guards the use of the first
                        // word below.
                        const auto value =
                            command.words.size() == 2 ? ScriptText::ParseFloat(command.words[1]) : std::nullopt;
                        if (!value)
                            throw ScriptError("needs PATH VALUE");
                        engine::SceneObject* object = InterfaceProbe::FindByPath(command.words[0]);
                        if (object == nullptr)
                            throw ScriptError("no object " + Quoted(command.words[0]));
                        Pointer::Slide(*object, *value, Quoted(command.words[0]));
                        driver.Host().RunFrames(1);
                    });
    driver.Register({"screenshot", "FILE", "write the next frame as PNG (not in headless runs)"},
                    [&driver](const ScriptCommand& command)
                    { Screenshot(driver.Host(), OnlyArgument(command, "a file")); });
    driver.Register({"dump-ui", "FILE", "write the interface tree as JSON (path, type, active, text, interactable)"},
                    [](const ScriptCommand& command)
                    {
                        const std::string& file = OnlyArgument(command, "a file");
                        // An existing file is replaced, and binary mode keeps the line ends the
                        // same on each platform.
                        std::ofstream out(file, std::ios::binary | std::ios::trunc);
                        out << DumpTree() << '\n';
                        // Closing comes before the test because buffered data may be written only
                        // now. A failed open, write or flush all leave the stream in a failed
                        // state, so the single check below catches each of them.
                        out.close();
                        if (!out)
                            throw ScriptError("cannot write " + Quoted(file));
                    });
    driver.Register({"expect-scene", "NAME", "fail unless NAME is the active scene"},
                    [](const ScriptCommand& command)
                    {
                        const std::string& name = OnlyArgument(command, "a scene name");
                        // Compares the exact name of the active scene at this moment and runs no
                        // frames, so a scene change under way has to finish first.
                        const std::string& active = Scenes().ActiveScene().Name();
                        if (active != name)
                            throw ScriptError("expected scene " + Quoted(name) + " but the active scene is " +
                                              Quoted(active));
                    });
    driver.Register({"expect-text", "TEXT", "fail unless an active text element shows TEXT"},
                    [](const ScriptCommand& command) { ExpectText(OnlyArgument(command, "a text")); });
    driver.Register({"wait-text", "TEXT",
                     "run frames until an active text element shows TEXT (up to 20 seconds of frames and of real "
                     "time), then fail as expect-text does"},
                    [&driver](const ScriptCommand& command)
                    {
                        const std::string& expected = OnlyArgument(command, "a text");
                        // Answers of outside services arrive in real time, however fast the frames run.
                        (void)driver.Host().RunFramesAndWaitUntil(20.0,
                                                             [&expected]
                                                             {
                                                                 // The texts are gathered anew on each check, since
                                                                 // the interface changes while frames run.
                                                                 const auto texts = InterfaceProbe::ShownTexts();
                                                                 return std::find(texts.begin(), texts.end(),
                                                                                  expected) != texts.end();
                                                             });
                        // The result of the wait is ignored on purpose: this check passes if the
                        // text is there and otherwise throws with the list of shown texts.
                        ExpectText(expected);
                    });
    driver.Register({"expect-no-text", "TEXT", "fail when an active text element shows TEXT"},
                    [](const ScriptCommand& command)
                    {
                        const std::string& unwanted = OnlyArgument(command, "a text");
                        // Looks once and does not wait for a text to go away; wait-no-text does
                        // that.
                        const auto texts = InterfaceProbe::ShownTexts();
                        if (std::find(texts.begin(), texts.end(), unwanted) != texts.end())
                            throw ScriptError("a text on show reads " + Quoted(unwanted));
                    });
    driver.Register({"quit", "", "end the run"},
                    [&driver](const ScriptCommand&)
                    {
                        // Two things have to end: the host's run of frames and the driver's work
                        // through the script, so both are told.
                        driver.Host().Quit();
                        driver.RequestStop();
                    });
}

// Returns the tree as text without touching a file; dump-ui adds the final line break and does the
// writing.
std::string BuiltInCommands::DumpTree() { return InterfaceProbe::DumpInterface(); }

} // namespace app::automation
