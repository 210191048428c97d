// The command line writes its numbers with the library's shortest_text
// (korvan/number_text.hpp); this header stays for the files that include it.
#pragma once

#include "korvan/number_text.hpp"
