// The scenario language as a program meets it: faults are `error` events with status 70.
#include <gtest/gtest.h>

#include "run_scenario.h"

namespace tallimo::testing {
namespace {}  // namespace
}  // namespace tallimo::testing
