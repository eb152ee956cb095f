#include "device/devtools/EmulatorFiles.h"

#include "engine/io/Paths.h"

#include <mutex>
#include <utility>

namespace device
{

namespace
{

struct Paths
{
    std::mutex mutex;
    std::optional<std::string> input;  // guarded by mutex
    std::optional<std::string> output; // guarded by mutex
    EmulatorFiles::FieldText inputField;
    EmulatorFiles::FieldText outputField;
};

Paths& State()
{
    static Paths paths;
    return paths;
}

std::string Read(const EmulatorFiles::FieldText& field, const std::optional<std::string>& set,
                 std::string (*fallback)())
{
    if (field)
        if (std::optional<std::string> text = field())
            return *std::move(text);
    const std::lock_guard lock(State().mutex);
    return set.value_or(fallback());
}

} // namespace

std::string EmulatorFiles::InputPath() { return Read(State().inputField, State().input, DefaultInputPath); }

std::string EmulatorFiles::OutputPath() { return Read(State().outputField, State().output, DefaultOutputPath); }

void EmulatorFiles::SetInputPath(std::string path)
{
    const std::lock_guard lock(State().mutex);
    State().input = std::move(path);
}

void EmulatorFiles::SetOutputPath(std::string path)
{
    const std::lock_guard lock(State().mutex);
    State().output = std::move(path);
}

std::string EmulatorFiles::DefaultInputPath()
{
    return (engine::Paths::DataFolder() / "ShotsToEmulateInput.csv").string();
}

std::string EmulatorFiles::DefaultOutputPath()
{
    return (engine::Paths::DataFolder() / "ShotsToEmulateOutput.csv").string();
}

void EmulatorFiles::SetFields(FieldText input, FieldText output)
{
    State().inputField = std::move(input);
    State().outputField = std::move(output);
}

} // namespace device
