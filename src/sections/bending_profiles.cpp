#include "sections/bending_profiles.hpp"

#include "dialogue/session.hpp"

namespace korvan {

void run_bending_profiles(Session& /*s*/) {}

}  // namespace korvan
