// Keeping the months of a city's history.
#include "model/history.h"

namespace qv {

void History::record(const City& city) {
  if (months.size() >= kHistoryMonths) months.erase(months.begin());
  months.push_back({city.year, city.month, city.funds, city.population, city.powerBalance,
                    city.waterBalance, city.monthlyIncome});
}

void History::restart(const City& city) {
  months.clear();
  record(city);
}

}  // namespace qv
