/*
 * Gives four simulation enums a table that pairs each listed enumerator with its own spelling, by
 * specialising EnumNames for the enum type. The tables are compile-time constants and hold no
 * other state.
 */
#pragma once

#include "app/core/EnumNames.h"
#include "simulation/flight/GrassModel.h"
#include "simulation/flight/WeatherManager.h"

namespace app
{

// This specialisation has to be visible before code uses EnumNames for the same enum, so such code
// includes this header first.
template <> struct EnumNames<simulation::GrassModel::GrassType>
{
    using G = simulation::GrassModel::GrassType;
    // The array length is deduced from the rows, so a new row needs no count. An enumerator added
    // to the enum without a row here still compiles and is simply absent from the table.
    static constexpr std::array kEntries{
        EnumEntry<G>{G::GRASS_TYPE_NORMAL, "GRASS_TYPE_NORMAL"},
        EnumEntry<G>{G::GRASS_TYPE_SOFT, "GRASS_TYPE_SOFT"},
        EnumEntry<G>{G::GRASS_TYPE_FIRM, "GRASS_TYPE_FIRM"},
        EnumEntry<G>{G::GRASS_TYPE_GREEN, "GRASS_TYPE_GREEN"},
    };
};

template <> struct EnumNames<simulation::WeatherManager::WindDirection>
{
    using D = simulation::WeatherManager::WindDirection;
    // Besides the eight compass points, NONE and RANDOM are rows too, so code walking this table
    // meets two values that are no direction.
    static constexpr std::array kEntries{
        EnumEntry<D>{D::NONE, "NONE"},   EnumEntry<D>{D::RANDOM, "RANDOM"},
        EnumEntry<D>{D::NORTH, "NORTH"}, EnumEntry<D>{D::NORTH_EAST, "NORTH_EAST"},
        EnumEntry<D>{D::EAST, "EAST"},   EnumEntry<D>{D::SOUTH_EAST, "SOUTH_EAST"},
        EnumEntry<D>{D::SOUTH, "SOUTH"}, EnumEntry<D>{D::SOUTH_WEST, "SOUTH_WEST"},
        EnumEntry<D>{D::WEST, "WEST"},   EnumEntry<D>{D::NORTH_WEST, "NORTH_WEST"},
    };
};

template <> struct EnumNames<simulation::WeatherManager::WindSpeed>
{
    using S = simulation::WeatherManager::WindSpeed;
    static constexpr std::array kEntries{
        EnumEntry<S>{S::Speed_0, "Speed_0"},         EnumEntry<S>{S::Speed_0_5, "Speed_0_5"},
        EnumEntry<S>{S::Speed_5_10, "Speed_5_10"},   EnumEntry<S>{S::Speed_10_15, "Speed_10_15"},
        EnumEntry<S>{S::Speed_15_20, "Speed_15_20"}, EnumEntry<S>{S::Speed_20_25, "Speed_20_25"},
    };
};

template <> struct EnumNames<simulation::WeatherManager::Humidity>
{
    using H = simulation::WeatherManager::Humidity;
    // The text keeps the leading p of the enumerator: "p10" is in the table, "10" is not.
    static constexpr std::array kEntries{
        EnumEntry<H>{H::p10, "p10"},   EnumEntry<H>{H::p20, "p20"}, EnumEntry<H>{H::p30, "p30"},
        EnumEntry<H>{H::p40, "p40"},   EnumEntry<H>{H::p50, "p50"}, EnumEntry<H>{H::p60, "p60"},
        EnumEntry<H>{H::p70, "p70"},   EnumEntry<H>{H::p80, "p80"}, EnumEntry<H>{H::p90, "p90"},
        EnumEntry<H>{H::p100, "p100"},
    };
};

} // namespace app
