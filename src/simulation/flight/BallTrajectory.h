#pragma once

#include "engine/math/Vector3.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace simulation
{

/// The time-stamped scene points (metres, seconds since launch) of one simulated flight, with a
/// playback cursor: the current time and the index of the point it has reached.
class BallTrajectory
{
  public:
    struct Point
    {
        engine::Vector3 pos;
        float time = 0.0f;
    };

    /// One point, the start position at time 0; firstBounceFrame is the index of the first point
    /// after the first landing.
    BallTrajectory(engine::Vector3 startPosition, int firstBounceFrame);
    /// The same, with room for `capacity` points.
    BallTrajectory(engine::Vector3 startPosition, int firstBounceFrame, std::size_t capacity);

    /// Appends a point deltaTime after the last one (at deltaTime when there is none).
    void AddPoint(engine::Vector3 pos, float deltaTime);
    /// Removes every point; current time and cursor go back to 0.
    void Clear();
    /// Room for this many points without reallocating.
    void Reserve(std::size_t count) { m_points.reserve(count); }

    [[nodiscard]] const std::vector<Point>& Points() const { return m_points; }
    [[nodiscard]] int PointsCount() const { return static_cast<int>(m_points.size()); }
    [[nodiscard]] bool HasPoints() const { return !m_points.empty(); }
    [[nodiscard]] int LastPointIndex() const { return PointsCount() - 1; }
    [[nodiscard]] std::optional<Point> TryGetPoint(int index) const;

    [[nodiscard]] std::optional<Point> StartPoint() const { return TryGetPoint(0); }
    [[nodiscard]] std::optional<Point> EndPoint() const { return TryGetPoint(LastPointIndex()); }
    /// The point at FirstBounceFrame; none when there is no point there.
    [[nodiscard]] std::optional<Point> FirstBouncePoint() const { return TryGetPoint(FirstBounceFrame); }
    [[nodiscard]] engine::Vector3 StartPosition() const;
    [[nodiscard]] engine::Vector3 EndPosition() const;
    [[nodiscard]] engine::Vector3 FirstBouncePosition() const;
    /// Greatest height among the points; 0 without points.
    [[nodiscard]] float MaxHeight() const;

    [[nodiscard]] float CurrentTime() const { return m_currentTime; }
    /// Stores the time and moves the cursor: to 0 for a time of 0 or less, otherwise onto the first
    /// point whose time is not smaller, never below 1 and never past the last point.
    void CurrentTime(float time);
    /// Index of the point the cursor has reached.
    [[nodiscard]] int IndexHint() const { return m_indexHint; }
    /// Position at the current time, interpolated between the point before the cursor and the
    /// point under it; the start position with the cursor at 0.
    [[nodiscard]] engine::Vector3 CurrentPosition() const;

    [[nodiscard]] bool IsAtEnd() const { return m_indexHint >= PointsCount() - 1; }
    [[nodiscard]] bool HasBounced() const { return m_indexHint >= FirstBounceFrame; }
    [[nodiscard]] bool IsMidFlight() const { return m_indexHint > 0; }
    /// Current time over the end point's time; 1 without points or when the path takes no time.
    [[nodiscard]] float FlightProgress() const;

    /// Sets the current time from a progress value and returns the current position. The progress
    /// is limited with the bounds the other way round (lower 1, upper 0): any progress below 1
    /// answers the end position, 1 or more the start position with the cursor back at 0. The
    /// launch relies on this: the tracer samples a new path up to exactly 1, which puts the cursor
    /// back at the start before playback begins.
    engine::Vector3 GetPosAtProgress(float progress);

    int FirstBounceFrame = 0;

  private:
    std::vector<Point> m_points;
    float m_currentTime = 0.0f;
    int m_indexHint = 0;
};

} // namespace simulation
