// What the test gauge module records, for tests that load it in-process
// (found with dlsym on the module's handle).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "platform/gauges/gauges.h"

extern "C" {

struct TestGaugeCall {
  const GaugeHeader* instance;  // the header pointer the host passed
  int32_t serviceCode;
  double timeSeconds;  // module variable 604 at the call
};

// Calls of the "Recorder" gauge since the module was loaded.
typedef const TestGaugeCall* (*TestGaugeCallsFn)(size_t* count);
#define TEST_GAUGE_CALLS "TestGaugeCalls"
// Non-zero when the host table was in ImportTable before init ran.
typedef int32_t (*TestGaugeHostBeforeInitFn)(void);
#define TEST_GAUGE_HOST_BEFORE_INIT "TestGaugeHostBeforeInit"
}
