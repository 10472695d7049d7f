// Every property the GPS service "fs9gps" serves, by name. The names and ids
// are the list in common/gpspropertynames.h; the table in gpsproperties.cpp
// describes each (README.md beside it shows it to readers): number or text,
// unit, read/write, meaning.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/gpspropertynames.h"

namespace gps {

// The ids and names come from the one list the FMC uses too.
using Property = common::GpsProperty;

enum class ValueKind : uint8_t { Number, Text };

struct PropertyInfo {
  Property id;
  std::string_view name;
  ValueKind kind;
  bool readable;
  bool writable;
  std::string_view unit;
  std::string_view meaning;
};

std::span<const PropertyInfo> AllProperties();
// Null for a name the GPS does not serve. Names compare exactly.
const PropertyInfo* FindProperty(std::string_view name);
const PropertyInfo* PropertyById(int32_t id);

}  // namespace gps
