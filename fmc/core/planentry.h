// A value the loaded flight plan supplies that the pilot may type over, such
// as the cruise altitude. The half-second refresh offers the plan's value
// every time; a typed value holds until another plan is loaded.
#pragma once

namespace fmc {

template <typename T>
class PlanEntry {
 public:
  constexpr explicit PlanEntry(T initial) : value_(initial) {}

  T Value() const { return value_; }
  bool IsTyped() const { return typed_; }

  // The pilot's entry.
  void Type(T value) {
    value_ = value;
    typed_ = true;
  }
  // The loaded plan's value, taken unless the pilot typed one.
  void Offer(T planValue) {
    if (!typed_) value_ = planValue;
  }
  // Another plan was loaded: its values win again.
  void NewPlan() { typed_ = false; }

 private:
  T value_;
  bool typed_ = false;
};

}  // namespace fmc
