#pragma once

#include <map>

namespace app
{

/// A plain key and value pair (written by the XML writer as the elements Key and Value).
template <typename TKey, typename TValue> struct Item
{
    TKey Key{};
    TValue Value{};
};

/// A dictionary of dictionaries.
template <typename T1, typename T2, typename T3> class MultiKeyDictionary
{
  public:
    /// The inner dictionary of key1, added empty when missing.
    std::map<T2, T3>& operator[](const T1& key1) { return _items[key1]; }
    [[nodiscard]] bool ContainsKey(const T1& key1, const T2& key2) const
    {
        const auto inner = _items.find(key1);
        return inner != _items.end() && inner->second.contains(key2);
    }

  private:
    std::map<T1, std::map<T2, T3>> _items;
};

namespace Converters
{

/// Base of two-way converters between U and V.
template <typename U, typename V> class Converter
{
  public:
    virtual ~Converter() = default;
    [[nodiscard]] virtual U Convert(const V& source) = 0;
    [[nodiscard]] virtual V Convert(const U& source) = 0;

  protected:
    Converter() = default;
};

} // namespace Converters

} // namespace app
