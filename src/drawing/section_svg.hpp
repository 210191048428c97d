// The sheets' header is korvan/drawing/section_svg.hpp, installed with the
// drawing library; this name stays for the command line's include until it
// names that header itself.
#pragma once

#include "korvan/drawing/section_svg.hpp"
