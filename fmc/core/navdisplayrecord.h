// The record a navigation display gauge shares under "ORNA_SHARED_DATA".
// The Boeing LEGS page reads its display mode and reads and writes its plan
// centre waypoint, the Airbus F-PLN page writes the centre; every other byte
// belongs to the display and is never touched.
#pragma once

#include <cstdint>
#include <cstring>

namespace fmc {

class NavDisplayRecord {
 public:
  static constexpr const char* SharedName = "ORNA_SHARED_DATA";
  static constexpr size_t ModeOffset = 52;         // 32-bit signed
  static constexpr size_t CentreIndexOffset = 84;  // 32-bit unsigned
  static constexpr int32_t PlanMode = 2;

  // The data the display published; null when no such gauge runs.
  void Attach(void* data) { data_ = static_cast<uint8_t*>(data); }
  bool Present() const { return data_ != nullptr; }

  bool InPlanMode() const { return Present() && Read<int32_t>(ModeOffset) == PlanMode; }
  uint32_t CentreIndex() const { return Present() ? Read<uint32_t>(CentreIndexOffset) : 0; }
  void SetCentreIndex(uint32_t index) {
    if (Present()) std::memcpy(data_ + CentreIndexOffset, &index, sizeof index);
  }

 private:
  // The record is little-endian, as this machine is; memcpy because the
  // display owns the layout and its alignment.
  template <typename T>
  T Read(size_t offset) const {
    T value;
    std::memcpy(&value, data_ + offset, sizeof value);
    return value;
  }

  uint8_t* data_ = nullptr;
};

}  // namespace fmc
