#include "sections/triangle_trapezoid.hpp"

#include "dialogue/session.hpp"

namespace korvan {

void run_triangle_and_trapezoid(Session& /*s*/) {}

}  // namespace korvan
