// A type's effects from its table row: over the square of its radius on the land value, transport
// and jobs planes, and on the city's totals. Building, demolition, growth and decline differ only
// in the columns they read and the sign.
#pragma once

#include "model/city.h"
#include "model/type_table.h"
#include "simulation/area.h"

namespace qv {

struct EffectColumns {
  Column landValue;
  Column transport;
  Column jobs;
  Column power;
  Column water;
  Column population;
  Column income;
  bool touchesTransport;  // growth and decline never change transport: only construction does
};

// What building a type adds.
constexpr EffectColumns kBuildEffects{landValueEffect, transportEffect,  jobsEffect,   powerEffect,
                                      waterEffect,     populationEffect, incomeEffect, true};
// What demolition takes away: the totals of the whole growth chain up to the removed level;
// transport is only ever given by construction, so its own column serves.
constexpr EffectColumns kDemolitionEffects{
    totalLandValueEffect, transportEffect,       totalJobsEffect,   totalPowerEffect,
    totalWaterEffect,     totalPopulationEffect, totalIncomeEffect, true};
// One rung of a growth chain, added when growing into the level and taken when leaving it.
constexpr EffectColumns kLevelEffects{landValueEffect, transportEffect,  jobsEffect,   powerEffect,
                                      waterEffect,     populationEffect, incomeEffect, false};

// Adds (sign 1) or takes away (sign -1) the effects of `type` centred on map cell (x, y).
inline void applyEffects(City& city, const TypeTable& table, int x, int y, int type,
                         const EffectColumns& columns, int sign) {
  const auto effect = [&](Column column) { return static_cast<float>(sign) * table(type, column); };
  const float landValue = effect(columns.landValue);
  const float transport = effect(columns.transport);
  const float jobs = effect(columns.jobs);
  forEachInArea(x, y, table.integer(type, radius), [&](int ax, int ay) {
    addToPlane(city.cityMap.at(ax, ay, 1), landValue);
    if (columns.touchesTransport) addToPlane(city.fieldMap.at(ax, ay, 0), transport);
    addToPlane(city.fieldMap.at(ax, ay, 1), jobs);
  });
  city.powerBalance += effect(columns.power);
  city.waterBalance += effect(columns.water);
  city.population += effect(columns.population);
  city.monthlyIncome += effect(columns.income);
}

}  // namespace qv
