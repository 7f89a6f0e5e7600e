/*
 * Chooses the data folder: a non-empty one from the services wins, else the path fixed at compile
 * time.
 */
#include "content/content_dir.h"

#include "platform/services.h"

#ifndef PLONKY_CONTENT_DIR
#define PLONKY_CONTENT_DIR "content"
#endif

namespace plonky {

std::string content_dir(const Services* services) {
  if (services && !services->content_dir.empty()) return services->content_dir;
  return PLONKY_CONTENT_DIR;
}

}  // namespace plonky
