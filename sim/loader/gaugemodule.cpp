/*
 * Opens a gauge module as a shared library and keeps it open for the object's lifetime. Open
 * accepts a library only if it exports both the import table and linkage records and the import
 * table starts with IMPORT_TABLE_MAGIC. The destructor runs de-init, removes the module's keyboard
 * hooks and closes the library. FindGauge and GaugeNames walk the linkage's null-terminated gauge
 * list, bounded by MaxGaugesPerModule.
 */
#include "sim/loader/gaugemodule.h"

#include <dlfcn.h>

#include <cstdio>

#include "platform/winapi/profiletext.h"
#include "sim/host/hostfunctions.h"
#include "sim/host/keyboardhooks.h"
#include "sim/loader/cfgfile.h"

namespace sim {

namespace {

// A module's gauge list ends with a null entry; this bounds a list that
// forgot it.
constexpr int MaxGaugesPerModule = 256;

std::string Hex(uint32_t value) {
  char text[16];
  // Upper-case hex with a 0x prefix, so 255 gives "0xFF"; 16 bytes hold the longest 32-bit value
  // and its terminator.
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

}  // namespace

std::unique_ptr<GaugeModule> GaugeModule::Open(const std::filesystem::path& path, std::string& error) {
  // Clears any earlier error so the dlerror below reports only this dlopen; RTLD_NOW makes
  // unresolved symbols fail here rather than on a later call.
  dlerror();
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = why ? why : "cannot be opened";
    return nullptr;
  }
  auto* import = static_cast<ImportTableRecord*>(dlsym(handle, KESTRANE_IMPORT_TABLE_SYMBOL));
  auto* linkage = static_cast<LinkageRecord*>(dlsym(handle, KESTRANE_LINKAGE_SYMBOL));
  if (!import || !linkage) {
    error = std::string("not a gauge module: no ") +
            (!import ? KESTRANE_IMPORT_TABLE_SYMBOL : KESTRANE_LINKAGE_SYMBOL) + " symbol";
    dlclose(handle);
    return nullptr;
  }
  if (import->magic != IMPORT_TABLE_MAGIC) {
    error =
        "not a gauge module: ImportTable starts with " + Hex(import->magic) + ", expected " + Hex(IMPORT_TABLE_MAGIC);
    dlclose(handle);
    return nullptr;
  }
  import->host = HostTable();
  if (linkage->init) linkage->init();
  return std::unique_ptr<GaugeModule>(new GaugeModule(path, handle, linkage));
}

GaugeModule::GaugeModule(std::filesystem::path path, void* handle, LinkageRecord* linkage)
    : path_(std::move(path)), handle_(handle), linkage_(linkage) {}

GaugeModule::~GaugeModule() {
  if (linkage_->deinit) linkage_->deinit();
  Dl_info info{};
  // dladdr gives the base of the loaded image that holds the linkage record, which identifies the
  // module's hooks; this runs before dlclose unmaps that image.
  if (dladdr(linkage_, &info) != 0) RemoveKeyboardHooksOfModule(info.dli_fbase);
  dlclose(handle_);
}

GaugeHeader* GaugeModule::FindGauge(std::string_view name) const {
  // A module without a gauge list has no gauges: FindGauge gives null and GaugeNames gives an
  // empty string.
  if (!linkage_->gauges) return nullptr;
  for (int i = 0; i < MaxGaugesPerModule && linkage_->gauges[i]; ++i) {
    GaugeHeader* header = linkage_->gauges[i];
    if (header->name && winapi::EqualIgnoringCase(header->name, name)) return header;
  }
  return nullptr;
}

std::string GaugeModule::GaugeNames() const {
  std::string names;
  if (!linkage_->gauges) return names;
  for (int i = 0; i < MaxGaugesPerModule && linkage_->gauges[i]; ++i) {
    if (!names.empty()) names += ", ";
    names += std::string("'") + (linkage_->gauges[i]->name ? linkage_->gauges[i]->name : "") + "'";
  }
  return names;
}

}  // namespace sim
