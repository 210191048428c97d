// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// Checks every sheet gets, shared by the shapes' and the regions' sheets:
// its texts apart and on the sheet, its text pixels within their boxes, the
// properties in the panel, the principal axes where they are turned.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "korvan/region.hpp"
#include "sheet_probe.hpp"

namespace korvan::testing {

// The scale written on a sheet, "1 : 2.5" or "5 : 1", as a factor.
[[nodiscard]] double factor_of(const std::string& scale);

// No two texts share more than a hair of room, and all lie on the sheet.
void expect_texts_apart(const std::vector<SheetText>& texts);

// The section's fill, w x h [mm on paper] centred in the drawing area, where
// the picture has it (within 2 pixels); that box.
drawing::Box expect_centred_fill(const Picture& picture, double w, double h);

// The centroid's red mark round this point [mm on paper], within a pixel.
void expect_centroid_mark(const Picture& picture, drawing::Point centroid);

// Every black pixel is text, and lies in the box its text was given.
void expect_text_within_boxes(const Picture& picture, const std::vector<SheetText>& texts);

// The panel holds a "Properties" block: each property's key, then on the
// same line its value as korvan shows results and its unit, in that order
// from left to right.
void expect_properties(const std::vector<SheetText>& texts, const SectionProperties& properties);

// Where alpha is neither 0 nor 90: the principal axes 1 and 2 drawn through
// the centroid's mark (centroid, on paper [mm]), 1 turned by alpha from the
// y axis (within 0.05 degrees) and 2 at right angles to it, each labelled
// once. Otherwise neither the axes nor their labels.
void expect_principal_axes(std::string_view svg, const std::vector<SheetText>& texts, double alpha,
                           drawing::Point centroid);

}  // namespace korvan::testing
