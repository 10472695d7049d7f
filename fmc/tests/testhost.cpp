/*
 * Serves named variables from file-scope tables: an id is the name's index in names, and a value
 * is 0 until it is written. Every TestHost shares these tables, and each constructor clears them
 * before attaching its function table.
 */
#include "fmc/tests/testhost.h"

#include <vector>

#include "fmc/core/host.h"

namespace fmc::testing {

namespace {

std::vector<std::string> names;
std::map<int32_t, double> values;

// A new name takes the next index, so ids start at 0.
int32_t GetNamedVarId(const char* name) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int32_t>(i);
  }
  names.emplace_back(name);
  return static_cast<int32_t>(names.size() - 1);
}

// Checking count first keeps a read from inserting an entry.
double GetNamedVar(int32_t id) { return values.count(id) != 0 ? values[id] : 0.0; }

void SetNamedVar(int32_t id, double value) { values[id] = value; }

}  // namespace

TestHost::TestHost() {
  names.clear();
  values.clear();
  functions.GetNamedVarId = &GetNamedVarId;
  functions.GetNamedVar = &GetNamedVar;
  functions.SetNamedVar = &SetNamedVar;
  AttachHost(&functions, nullptr);
}

TestHost::~TestHost() { AttachHost(nullptr, nullptr); }

double TestHost::NamedVar(const std::string& name) const {
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return GetNamedVar(static_cast<int32_t>(i));
  }
  return 0.0;
}

}  // namespace fmc::testing
