/*
 * Turns a date into its day of the year: 1 March 2024 gives 59 + 1 + 1 = 61.
 */
#include "engine/core/device.h"

namespace engine {

int dayOfYear(int year, int month, int day) {
  static constexpr int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // Keeps the table index within its twelve entries.
  if (month < 1 || month > 12) return 1;
  return kBefore[month - 1] + day + (leap && month > 2 ? 1 : 0);
}

}  // namespace engine
