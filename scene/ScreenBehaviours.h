#pragma once
// The behaviours screen files may add to their objects by class name
// ("behaviours": ["Derjatelitem"]). A class a file names must be listed here.
#include "platform/screen_loader.h"

namespace plonky {

const BehaviourFactory& screen_behaviours();

}  // namespace plonky
