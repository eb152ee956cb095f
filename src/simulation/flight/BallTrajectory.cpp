/*
 * Keeps a flight as a growing list of timed points and plays it back through a cursor. Points go
 * in with time steps that are summed into absolute times, which the cursor search needs in
 * ascending order. Setting the current time moves the cursor, and the position is then
 * interpolated from both, so a caller sets the time before asking for the position. Lookups
 * outside the list give no point, which the position getters turn into the zero vector.
 */
#include "simulation/flight/BallTrajectory.h"

#include <algorithm>

namespace simulation
{

BallTrajectory::BallTrajectory(engine::Vector3 startPosition, int firstBounceFrame) : FirstBounceFrame(firstBounceFrame)
{
    m_points.push_back(Point{startPosition, 0.0f});
}

BallTrajectory::BallTrajectory(engine::Vector3 startPosition, int firstBounceFrame, std::size_t capacity)
    : FirstBounceFrame(firstBounceFrame)
{
    m_points.reserve(std::max<std::size_t>(capacity, 1));
    m_points.push_back(Point{startPosition, 0.0f});
}

void BallTrajectory::AddPoint(engine::Vector3 pos, float deltaTime)
{
    const float lastTime = m_points.empty() ? 0.0f : m_points.back().time;
    m_points.push_back(Point{pos, lastTime + deltaTime});
}

void BallTrajectory::Clear()
{
    // FirstBounceFrame is kept, so a refilled path still uses the old bounce index.
    m_points.clear();
    m_currentTime = 0.0f;
    m_indexHint = 0;
}

std::optional<BallTrajectory::Point> BallTrajectory::TryGetPoint(int index) const
{
    if (index < 0 || index >= PointsCount())
    {
        return std::nullopt;
    }
    return m_points[static_cast<std::size_t>(index)];
}

engine::Vector3 BallTrajectory::StartPosition() const
{
    const auto point = StartPoint();
    return point ? point->pos : engine::Vector3::Zero();
}

engine::Vector3 BallTrajectory::EndPosition() const
{
    const auto point = EndPoint();
    return point ? point->pos : engine::Vector3::Zero();
}

engine::Vector3 BallTrajectory::FirstBouncePosition() const
{
    const auto point = FirstBouncePoint();
    return point ? point->pos : engine::Vector3::Zero();
}

float BallTrajectory::MaxHeight() const
{
    if (m_points.empty())
    {
        return 0.0f;
    }
    float maxHeight = m_points.front().pos.y;
    for (const Point& point : m_points)
    {
        maxHeight = std::max(maxHeight, point.pos.y);
    }
    return maxHeight;
}

void BallTrajectory::CurrentTime(float time)
{
    m_currentTime = time;
    if (time <= 0.0f)
    {
        m_indexHint = 0;
        return;
    }
    // The search resumes from the last cursor, so small time steps in playback cost few moves.
    // With points at 0, 0.1 and 0.2 s, a time of 0.15 moves the cursor from 0 to 2.
    const int last = LastPointIndex();
    while (m_indexHint < last && time > m_points[static_cast<std::size_t>(m_indexHint)].time)
    {
        ++m_indexHint;
    }
    // Stepping back handles rewinds and stops at 1, because interpolation needs a point before the
    // cursor.
    while (m_indexHint > 1 && time <= m_points[static_cast<std::size_t>(m_indexHint - 1)].time)
    {
        --m_indexHint;
    }
}

engine::Vector3 BallTrajectory::CurrentPosition() const
{
    if (m_indexHint <= 0 || m_indexHint >= PointsCount())
    {
        return StartPosition();
    }
    const Point& from = m_points[static_cast<std::size_t>(m_indexHint - 1)];
    const Point& to = m_points[static_cast<std::size_t>(m_indexHint)];
    // For 0.15 s between points at 0.1 and 0.2 s, the fraction is 0.5.
    const float span = to.time - from.time;
    // Two points at the same time: the later one is reached.
    const float fraction = span > 0.0f ? (m_currentTime - from.time) / span : 1.0f;
    return engine::Vector3::Lerp(from.pos, to.pos, fraction);
}

float BallTrajectory::FlightProgress() const
{
    if (m_points.empty())
    {
        return 1.0f;
    }
    const float endTime = m_points.back().time;
    // Guards the division below for a path holding only its start point.
    if (endTime == 0.0f)
    {
        return 1.0f;
    }
    return m_currentTime / endTime;
}

engine::Vector3 BallTrajectory::GetPosAtProgress(float progress)
{
    if (m_points.empty())
    {
        return engine::Vector3::Zero();
    }
    // A limit whose lower bound (1) lies above its upper bound (0): a value below the lower bound
    // takes it, any other value is above the upper bound and takes that.
    float factor = progress;
    if (factor < 1.0f)
    {
        factor = 1.0f;
    }
    else if (factor > 0.0f)
    {
        factor = 0.0f;
    }
    // This moves the shared playback cursor too. On a 6 s path, progress 0.3 seeks to 6 s and
    // progress 1 to 0 s.
    CurrentTime(factor * m_points.back().time);
    return CurrentPosition();
}

} // namespace simulation
