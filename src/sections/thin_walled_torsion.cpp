#include "sections/thin_walled_torsion.hpp"

#include "dialogue/session.hpp"

namespace korvan {

void run_thin_walled_torsion(Session& /*s*/) {}

}  // namespace korvan
