#include "sections/rectangle_box.hpp"

#include "dialogue/session.hpp"

namespace korvan {

void run_rectangle_and_box(Session& /*s*/) {}

}  // namespace korvan
