#pragma once

#include <initializer_list>
#include <span>
#include <vector>

namespace engine
{

/// One key of a `FloatCurve`: a value at a time with the slopes on either side.
struct CurveKey
{
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    bool operator==(const CurveKey&) const = default;
};

/// A curve through keys, evaluated by cubic Hermite interpolation between neighbouring keys
/// (the out-tangent of the left key, the in-tangent of the right one). Before the first key and
/// after the last the end values hold; a curve without keys is 0 everywhere. An infinite tangent
/// on either side of a segment makes it a step that holds the left key's value.
class FloatCurve
{
  public:
    FloatCurve() = default;
    /// Keys in any order; they are kept sorted by time.
    explicit FloatCurve(std::span<const CurveKey> keys);
    FloatCurve(std::initializer_list<CurveKey> keys);

    /// A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    [[nodiscard]] static FloatCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// A flat line at value between the two times.
    [[nodiscard]] static FloatCurve Constant(float timeStart, float timeEnd, float value);
    /// An S-shaped ease with flat ends.
    [[nodiscard]] static FloatCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    [[nodiscard]] float Evaluate(float time) const;

    /// Adds a key and returns its index; a key at an existing time replaces nothing and gives -1.
    int AddKey(const CurveKey& key);
    int AddKey(float time, float value) { return AddKey(CurveKey{time, value, 0.0f, 0.0f}); }
    /// Removes the key at index (ignored when out of range).
    void RemoveKey(int index);
    void SetKeys(std::span<const CurveKey> keys);
    [[nodiscard]] const std::vector<CurveKey>& Keys() const { return _keys; }
    [[nodiscard]] int Length() const { return static_cast<int>(_keys.size()); }

    bool operator==(const FloatCurve&) const = default;

  private:
    std::vector<CurveKey> _keys;
};

} // namespace engine
