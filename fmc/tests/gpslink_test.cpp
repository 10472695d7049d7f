/*
 * Tests GpsLink against a fake GPS made of static function tables. The host's two GPS entries
 * return fake objects whose release functions count calls and which serve one property. The first
 * test checks that the link asks for the "fs9gps" property service and reads the served number. It
 * also checks that an unserved property reads 0 and that each interface is released once when the
 * link is destroyed. The second test checks that a host without GPS entries, or a null host,
 * leaves the link unconnected and reading 0.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "fmc/core/gpslink.h"

namespace fmc {
namespace {

// A GPS service that knows one property and counts its references.
struct FakeGps {
  static inline int serviceReleases = 0;
  static inline int propertyReleases = 0;
  static inline const char* askedName = nullptr;

  static int32_t QueryService(GpsObject*, const char*, void**) { return -1; }
  static uint32_t AddService(GpsObject*) { return 2; }
  // Each release returns the running count, so the first release returns 1.
  static uint32_t ReleaseService(GpsObject*) { return static_cast<uint32_t>(++serviceReleases); }
  static GpsValues* GetValues(GpsObject*);
  static int32_t QueryProperties(GpsPropertyService*, const char*, void**) { return -1; }
  static uint32_t AddProperties(GpsPropertyService*) { return 2; }
  static uint32_t ReleaseProperties(GpsPropertyService*) { return static_cast<uint32_t>(++propertyReleases); }
  // Only "FlightPlanActiveWaypoint" gets an id, 7. Any other name returns 0 and leaves *id
  // unwritten.
  static int32_t GetPropertyId(GpsPropertyService*, const char* name, int32_t* id) {
    if (std::strcmp(name, "FlightPlanActiveWaypoint") != 0) return 0;
    *id = 7;
    return 1;
  }
  static int32_t GetNumber(GpsValues*, int32_t id, double* value) {
    // Only id 7 has a value, always 3.0. Any other id returns 0 without writing *value.
    if (id != 7) return 0;
    *value = 3.0;
    return 1;
  }

  static inline const GpsObjectOps serviceOps{&QueryService, &AddService, &ReleaseService, &GetValues};
  static inline const GpsPropertyServiceOps propertyOps{&QueryProperties, &AddProperties, &ReleaseProperties,
                                                        &GetPropertyId};
  // Only the number getter is filled in, so the link can read numbers from this fake but has no
  // other value function to call.
  static inline const GpsValuesOps valueOps{&GetNumber, nullptr, nullptr, nullptr};
  static inline GpsObject service{&serviceOps};
  static inline GpsPropertyService properties{&propertyOps};
  static inline GpsValues values{&valueOps};

  static GpsPropertyService* GetPropertyService(const char* name) {
    askedName = name;
    return &properties;
  }
  static GpsObject* GetService(const char*) { return &service; }
};

GpsValues* FakeGps::GetValues(GpsObject*) { return &values; }

TEST(GpsLinkTest, HoldsTheServiceInterfacesAndReleasesThem) {
  HostFunctions host{};
  host.GetGpsPropertyService = &FakeGps::GetPropertyService;
  host.GetGpsService = &FakeGps::GetService;
  // Reset here because the static counters outlive a single test.
  FakeGps::serviceReleases = FakeGps::propertyReleases = 0;
  {
    GpsLink link(&host);
    EXPECT_STREQ(FakeGps::askedName, "fs9gps");
    EXPECT_TRUE(link.Connected());
    EXPECT_EQ(link.PendingType(), 0);
    EXPECT_EQ(link.Number(GpsProperty::FlightPlanActiveWaypoint), 3.0);
    // A property this GPS does not serve reads 0.
    EXPECT_EQ(link.Number(GpsProperty::FlightPlanWaypointsNumber), 0.0);
    // While the link is alive nothing has been released.
    EXPECT_EQ(FakeGps::serviceReleases, 0);
  }
  // Leaving the scope destroyed the link, which released the service and the property interface
  // once each.
  EXPECT_EQ(FakeGps::serviceReleases, 1);
  EXPECT_EQ(FakeGps::propertyReleases, 1);
}

TEST(GpsLinkTest, AHostWithoutAGpsLeavesEverythingNull) {
  HostFunctions host{};
  GpsLink link(&host);
  EXPECT_FALSE(link.Connected());
  EXPECT_EQ(link.Number(GpsProperty::FlightPlanActiveWaypoint), 0.0);
  // A null host pointer must also leave the link unconnected.
  GpsLink noHost(nullptr);
  EXPECT_FALSE(noHost.Connected());
}

}  // namespace
}  // namespace fmc
