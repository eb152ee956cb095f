#pragma once

namespace engine
{

/// Values of `Screen::SleepTimeout()`.
struct SleepTimeout
{
    /// The display never dims or sleeps while the application runs.
    static constexpr int NeverSleep = -1;
    /// The system's own setting applies.
    static constexpr int SystemSetting = -2;
};

/// Size of the drawable area in pixels. The frame drawer keeps it equal to its surface; headless
/// runs keep the default 1280 x 720 unless a test sets another.
///
/// The sleep timeout says whether the display may dim and sleep; a window back end follows it.
class Screen
{
  public:
    Screen() = delete;

    [[nodiscard]] static int GetSleepTimeout() { return _sleepTimeout; }
    static void SetSleepTimeout(int timeout) { _sleepTimeout = timeout; }

    [[nodiscard]] static int Width() { return _width; }
    [[nodiscard]] static int Height() { return _height; }
    static void SetSize(int width, int height)
    {
        if (width > 0 && height > 0)
        {
            _width = width;
            _height = height;
        }
    }

  private:
    static inline int _width = 1280;
    static inline int _height = 720;
    static inline int _sleepTimeout = SleepTimeout::SystemSetting;
};

} // namespace engine
