#pragma once

#include <functional>
#include <optional>
#include <string>

namespace device
{

/// Where the shots emulator reads its shot list and writes its results. A text field of the
/// developer panel wins while the panel has installed its fields and shows them; else the path
/// set last; else "ShotsToEmulateInput.csv" and "ShotsToEmulateOutput.csv" in the data folder.
/// The set paths may be read and written from any thread; the fields are read on the main thread.
class EmulatorFiles
{
  public:
    /// The text of one of the panel's fields, or none while the panel or its field is absent.
    using FieldText = std::function<std::optional<std::string>()>;

    EmulatorFiles() = delete;

    [[nodiscard]] static std::string InputPath();
    [[nodiscard]] static std::string OutputPath();
    static void SetInputPath(std::string path);
    static void SetOutputPath(std::string path);

    [[nodiscard]] static std::string DefaultInputPath();
    [[nodiscard]] static std::string DefaultOutputPath();

    /// Installs the panel's fields; empty functions remove them.
    static void SetFields(FieldText input, FieldText output);
};

} // namespace device
