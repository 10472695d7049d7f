// Drives the GPS service through its C interfaces by property name, as a
// gauge module does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/gauges/gauges.h"

// Wraps one property service and the values interface of one GPS object. Every accessor first
// resolves the name to an id, so a name the service does not know fails the test inside Id.
class GpsClient {
 public:
  // GetValues is called once here, and the values pointer is kept for the client's lifetime.
  GpsClient(GpsPropertyService* properties, GpsObject* gps)
      : properties_(properties), values_(gps->ops->GetValues(gps)) {}

  // Returns 0 on failure, an id the values interface rejects, so later calls fail rather than
  // touching another property.
  int32_t Id(const char* name) const {
    int32_t id = 0;
    EXPECT_TRUE(properties_->ops->GetGpsPropertyId(properties_, name, &id)) << name;
    return id;
  }
  double Number(const char* name) const {
    // -12345 shows through only if GetGpsNumber leaves its output untouched.
    double value = -12345;
    values_->ops->GetGpsNumber(values_, Id(name), &value);
    return value;
  }
  bool HasNumber(const char* name) const {
    double value = 0;
    return values_->ops->GetGpsNumber(values_, Id(name), &value) != 0;
  }
  std::string Text(const char* name) const {
    const char* text = nullptr;
    values_->ops->GetGpsString(values_, Id(name), &text);
    // A null text becomes "<null>" so it can be told apart from an empty answer.
    return text ? text : "<null>";
  }
  bool Set(const char* name, double value) const { return values_->ops->SetGpsNumber(values_, Id(name), value) != 0; }
  // Taking int exactly keeps Set(name, 0) from being ambiguous between the double overload and the
  // const char* overload, which a literal 0 could reach as a null pointer.
  bool Set(const char* name, int value) const { return Set(name, double(value)); }
  bool Set(const char* name, const char* text) const {
    return values_->ops->SetGpsString(values_, Id(name), text) != 0;
  }

  // The ICAO search as the FMC runs it: types, entry, then every match.
  std::vector<std::string> Search(const char* types, const char* entry) const {
    Set("IcaoSearchStartCursor", types);
    Set("IcaoSearchEnterChar", entry);
    std::vector<std::string> keys;
    const int n = int(Number("IcaoSearchMatchedIcaosNumber"));
    for (int i = 0; i < n; ++i) {
      // Each match must be selected by index before its key can be read.
      Set("IcaoSearchMatchedIcao", i);
      keys.push_back(Text("IcaoSearchCurrentIcao"));
    }
    return keys;
  }

  GpsValues* values() const { return values_; }
  GpsPropertyService* properties() const { return properties_; }

 private:
  GpsPropertyService* properties_;
  GpsValues* values_;
};
