#pragma once

#include <filesystem>
#include <string>

namespace app
{

/// The exclusive lock one running application holds on its data folder, so that a second
/// instance started on the same folder stops before it rotates logs or writes stores that the
/// first one is using. The lock is an advisory lock on a file in the folder; it is held until
/// the process ends (the system releases it then, also after a crash or kill).
///
/// Taking the lock again in the process that holds it succeeds: several starts of the
/// application in one process (tests) share it. Thread-safe.
class DataFolderLock
{
  public:
    static constexpr const char* kFileName = "morvane.lock";

    enum class State
    {
        /// This process holds the lock.
        Held,
        /// Another running process holds it.
        InUse,
        /// The folder cannot hold a lock file (it cannot be created or written); nothing can be
        /// written there either, so the application goes on without the lock.
        Unavailable,
    };

    struct Outcome
    {
        State state = State::Unavailable;
        /// For `InUse` and `Unavailable`: the message to show, naming the folder.
        std::string message;
    };

    DataFolderLock() = delete;

    /// Takes the lock on `folder`, creating the folder and the lock file when needed.
    [[nodiscard]] static Outcome Acquire(const std::filesystem::path& folder);
};

} // namespace app
