/*
 * Logs a refused claim, shared by every Slot type.
 */
#include "platform/slot.h"

#include "platform/log.h"

namespace plonky {

void SlotBase::refuse(const char* slot, Log* log) {
  // With a null log, claim still returns false, silently.
  if (log) log->line(std::string("slot ") + slot + " already has an owner; second owner refused");
}

}  // namespace plonky
