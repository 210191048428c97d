// The number format of every result line comes from the library.
#pragma once

#include "korvan/result_text.hpp"
