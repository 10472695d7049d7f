/*
 * Builds the short marker a face shows and the status dialog's line from a LinkHealth, so every
 * client phrases the link's state the same way.
 */
#include "platform/exchange/linkhealth.h"

namespace exchange {

std::string MarkerText(bool linkOpen, const LinkHealth& health, bool keysFull) {
  // KEYS FULL comes first, even on a closed link; a stale age is checked before a slow round trip.
  if (keysFull) return "KEYS FULL";
  if (!linkOpen || !health.everExchanged) return "";
  // Whole seconds, cut down: an age of 3500 ms shows "3 S".
  if (health.age > StaleAge) return "LINK STALE " + std::to_string(health.age.count() / 1000) + " S";
  if (health.roundTrip > SlowRoundTrip) return "LINK SLOW " + std::to_string(health.roundTrip.count()) + " MS";
  return "";
}

std::string LinkStatusText(bool linkOpen, const LinkHealth& health, size_t keysPending) {
  if (!linkOpen) return "not connected";
  if (!health.everExchanged) return "connected, no exchange yet";
  return "round trip " + std::to_string(health.roundTrip.count()) + " ms, last exchange " +
         std::to_string(health.age.count()) + " ms ago, " + std::to_string(keysPending) + " key(s) waiting";
}

}  // namespace exchange
