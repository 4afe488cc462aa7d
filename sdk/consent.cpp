/*
 * Turns a consent status into fixed upper-case text; a value outside the enum also reads
 * "UNKNOWN".
 */
#include "sdk/consent.h"

namespace sdk {

const char* ToString(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::NotRequired: return "NOT_REQUIRED";
    case ConsentStatus::Required: return "REQUIRED";
    case ConsentStatus::Obtained: return "OBTAINED";
    case ConsentStatus::Unknown: break;
  }
  return "UNKNOWN";
}

}  // namespace sdk
