// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// korvan's values against independent references: closed forms with the true
// pi, the published Saint-Venant table of the rectangle, Bredt's formula,
// sums of rectangles, and the steel tables of two rolled sections; and the
// geometry engine's properties against closed forms, sums of rectangles and
// the published properties of four sharp-cornered sections. Every reference
// is computed here, in double precision, without the library.
//
// Each row states the relative difference korvan/reference - 1 that it must
// show and its reason, and holds it to a margin, relative to 1 + difference:
// the rounding of a published reference (half a unit of its last digit) and
// korvan's roundings to single precision (u = 2^-24 each). The same rows,
// formatted, are the validation table of README.md and of the manual; the last
// tests check that both show exactly these rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "korvan/catalogue.hpp"
#include "korvan/region.hpp"
#include "korvan/result_text.hpp"
#include "korvan/shapes.hpp"
#include "korvan/stress.hpp"
#include "korvan/torsion.hpp"
#include "support/case_name.hpp"
#include "support/published_sections.hpp"
#include "support/thin_walled_sections.hpp"

namespace korvan {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double u = 0x1p-24;  // one rounding to single precision, relative

struct Row {
  std::string quantity;  // the result's key, with the case where a block has several
  float korvan;          // from the library's table of shapes
  double reference;      // independent
  double expected;       // the relative difference korvan/reference - 1 it must show
  double margin;         // how far korvan/reference may be from 1 + expected, relative
  std::string reason;
};

struct Block {
  std::string heading;  // shape, dimensions [mm] and the kind of reference
  std::vector<Row> rows;
};

const Shape& table_shape(std::string_view name) {
  const Shape* shape = find_shape(name);
  if (shape == nullptr) throw std::invalid_argument("no shape " + std::string(name));
  return *shape;
}

// korvan's results for a shape of the table, by key. A wrong name or key
// throws, which fails the test.
class Korvan {
 public:
  Korvan(std::string_view shape, std::initializer_list<float> dimensions)
      : shape_(table_shape(shape)), values_(compute(shape_, std::vector<float>(dimensions))) {}
  [[nodiscard]] float operator[](std::string_view key) const { return result(shape_, values_, key).value(); }

 private:
  const Shape& shape_;
  ResultValues values_;
};

// ---------------------------------------------------------------------------
// Circle and tube: the closed forms with the true pi. korvan takes pi as 3.14,
// held in single precision (3.14 * (1 + 3.4e-8)).

constexpr double pi_difference = 3.14 / pi - 1;  // -0.0507 %
constexpr double pi_margin = 3.4e-8 + 2 * u;     // 3.14 as a single; I rounded, then W

// I and W with the true pi, It = 2 I and Wt = 2 W (polar), against korvan's.
Block round_section(std::string heading, const Korvan& k, double I, double W) {
  const std::string reason = "pi taken as 3.14";
  return {std::move(heading),
          {{"IBy", k["IBy"], I, pi_difference, pi_margin, reason},
           {"WBy", k["WBy"], W, pi_difference, pi_margin, reason},
           {"It", k["It"], 2 * I, pi_difference, pi_margin, reason},
           {"Wt", k["Wt"], 2 * W, pi_difference, pi_margin, reason}}};
}

Block circle() {
  const double d = 100;
  return round_section("kreis d = 100: closed forms with the true pi", Korvan("kreis", {100}),
                       pi * std::pow(d, 4) / 64, pi * std::pow(d, 3) / 32);
}

Block tube() {
  const double D = 100;
  const double d = 80;
  const double I = pi * (std::pow(D, 4) - std::pow(d, 4)) / 64;
  return round_section("rohr D = 100, d = 80: closed forms with the true pi", Korvan("rohr", {100, 80}), I,
                       I / (D / 2));
}

// ---------------------------------------------------------------------------
// The solid rectangle against the published Saint-Venant table (Timoshenko
// and Goodier, torsion of bars of rectangular cross section): It = k1 h b^3,
// Wt = k2 h b^2 for sides b <= h, n = h/b. korvan sums the exact series; the
// table is that series rounded to three digits. So each row's difference is
// the series over the published digits, with the series summed here on its
// own (in the other order, a fixed number of terms), and the published value
// lies within half a unit of its last digit of the series.

// The series of the elastic rectangle, summed from the smallest term up.
double series_k1(double n) {
  double sum = 0;
  for (int k = 4001; k >= 1; k -= 2) sum += std::tanh(k * pi * n / 2) / std::pow(k, 5);
  return (1 - 192 / (std::pow(pi, 5) * n) * sum) / 3;
}
double series_k2(double n) {
  double sum = 0;
  for (int k = 4001; k >= 1; k -= 2) sum += 1 / (k * k * std::cosh(std::min(k * pi * n / 2, 700.0)));
  return series_k1(n) / (1 - 8 / (pi * pi) * sum);
}

struct Published {
  double n;          // h/b; the table's last column, n = inf, is taken at n = 10 000
  const char* label;  // n as the rows name it
  const char* k1;    // with the digits the table gives
  const char* k2;
  const char* note;  // after the published value
};

const Published saint_venant_table[] = {
    {1.0, "1", "0.141", "0.208", ", rounded"},  {1.2, "1.2", "0.166", "0.219", ", rounded"},
    {1.5, "1.5", "0.196", "0.231", ", rounded"}, {2.0, "2", "0.229", "0.246", ", rounded"},
    {2.5, "2.5", "0.249", "0.258", ", rounded"}, {3.0, "3", "0.263", "0.267", ", rounded"},
    {4.0, "4", "0.281", "0.282", ", rounded"},   {5.0, "5", "0.291", "0.291", ", rounded"},
    {10.0, "10", "0.312", "0.312", ", rounded"}, {1e4, "1e4", "0.333", "0.333", " (n = inf)"},
};

double value_of(const char* text) {
  double v = 0;
  const std::string_view s(text);
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

// Half a unit of the last digit of a published number.
double half_unit(std::string_view text) {
  const std::size_t point = text.find('.');
  const std::size_t decimals = point == std::string_view::npos ? 0 : text.size() - point - 1;
  return 0.5 * std::pow(10.0, -static_cast<double>(decimals));
}

// korvan's chain: n, alpha (and beta for Wt) and the result, each rounded
// once to single precision.
constexpr double rectangle_it_margin = 3 * u;
constexpr double rectangle_wt_margin = 4 * u;

Block rectangle() {
  Block block{"rechteck b = 10, h = 10 n: Saint-Venant table (Timoshenko & Goodier)", {}};
  const double b = 10;
  for (const Published& p : saint_venant_table) {
    const double h = b * p.n;
    const Korvan k("rechteck", {static_cast<float>(b), static_cast<float>(h)});
    const double k1 = value_of(p.k1);
    const double k2 = value_of(p.k2);
    const std::string n = p.label;
    block.rows.push_back({"It n=" + n, k["It"], k1 * h * std::pow(b, 3), series_k1(p.n) / k1 - 1,
                          rectangle_it_margin, "table " + std::string(p.k1) + p.note});
    block.rows.push_back({"Wt n=" + n, k["Wt"], k2 * h * std::pow(b, 2), series_k2(p.n) / k2 - 1,
                          rectangle_wt_margin, "table " + std::string(p.k2) + p.note});
  }
  return block;
}

// The published digits are the series rounded: within half a unit of the last
// digit, and 1e-6 more for n = 5, where the series gives k2 = 0.2915002 and
// the table 0.291 (rounded from four digits, 0.2915). The last column holds
// the limit 1/3.
TEST(ValidationReference, SaintVenantTableIsTheSeriesRounded) {
  for (const Published& p : saint_venant_table) {
    const double n = p.n == 1e4 ? INFINITY : p.n;
    const double k1 = std::isinf(n) ? 1.0 / 3 : series_k1(n);
    const double k2 = std::isinf(n) ? 1.0 / 3 : series_k2(n);
    EXPECT_LE(std::abs(k1 - value_of(p.k1)), half_unit(p.k1) + 1e-6) << "k1, n = " << p.label;
    EXPECT_LE(std::abs(k2 - value_of(p.k2)), half_unit(p.k2) + 1e-6) << "k2, n = " << p.label;
  }
}

// ---------------------------------------------------------------------------
// Box profile: the closed form of bending, and Bredt's formula for a closed
// thin-walled section, It = 4 Am^2 / (perimeter / t), on the centre line of
// the wall: Am = (b - t)(h - t), perimeter 2 (b - t + h - t). korvan divides
// by the outer perimeter 2 (b + h): It is (b + h - 2t) / (b + h) of Bredt's,
// -2t / (b + h) = -20/300 = -6.6667 % here.

Block box() {
  const double b = 100;
  const double h = 200;
  const double t = 10;
  const Korvan k("kastenprofil", {100, 200, 10});
  const double Iy = (b * std::pow(h, 3) - (b - 2 * t) * std::pow(h - 2 * t, 3)) / 12;
  const double Am = (b - t) * (h - t);
  const double bredt = 4 * Am * Am * t / (2 * ((b - t) + (h - t)));
  return {"kastenprofil b = 100, h = 200, t = 10: Bredt, centre line",
          {{"Iy", k["Iy"], Iy, 0, u, "single rounding only"},
           {"It", k["It"], bredt, -2 * t / (b + h), u, "perimeter 600, not 560"},
           {"Wt", k["Wt"], 2 * Am * t, 0, u, "single rounding only"}}};
}

// ---------------------------------------------------------------------------
// Triangle: bending of the isosceles triangle about its centroidal axes;
// torsion of the equilateral triangle of side b, It = sqrt(3) b^4 / 80 and
// Wt = b^3 / 20 (from tau max = 20 T / b^3). korvan divides b^4 by 46.19, the
// 80/sqrt(3) = 46.188 rounded to two decimals.

Block triangle() {
  const double b = 30;
  const double h = 40;
  const Korvan k("dreieck", {30, 40});
  const double Iy = b * std::pow(h, 3) / 36;
  const double Iz = h * std::pow(b, 3) / 48;
  return {"dreieck b = 30, h = 40: closed forms; It, Wt of side b",
          {{"Iy", k["Iy"], Iy, 0, u, "single rounding only"},
           {"Iz", k["Iz"], Iz, 0, u, "single rounding only"},
           {"Wy", k["Wy"], Iy / (2 * h / 3), 0, 2 * u, "single rounding only"},
           {"Wz", k["Wz"], Iz / (b / 2), 0, 2 * u, "single rounding only"},
           {"It", k["It"], std::sqrt(3.0) * std::pow(b, 4) / 80, 80 / std::sqrt(3.0) / 46.19 - 1, u,
            "46.19 for 80/sqrt(3)"},
           {"Wt", k["Wt"], std::pow(b, 3) / 20, 0, u, "single rounding only"}}};
}

// Trapezoid: Iy about the centroidal axis parallel to the sides, the centroid
// h (b1 + 2 b2) / (3 (b1 + b2)) from the side b1; Wy to the farther side.
Block trapezoid() {
  const double b1 = 60;
  const double b2 = 30;
  const double h = 40;
  const Korvan k("trapez", {60, 30, 40, 0});
  const double Iy = std::pow(h, 3) * (b1 * b1 + 4 * b1 * b2 + b2 * b2) / (36 * (b1 + b2));
  const double centroid = h * (b1 + 2 * b2) / (3 * (b1 + b2));
  const double farther = std::max(centroid, h - centroid);
  return {"trapez b1 = 60, b2 = 30, h = 40: closed forms",
          {{"Iy", k["Iy"], Iy, 0, u, "single rounding only"},
           {"Wy", k["Wy"], Iy / farther, 0, 2 * u, "single rounding only"}}};
}

// ---------------------------------------------------------------------------
// Composite profiles against sums of rectangles: each rectangle's own second
// moment plus its area times the square of its centre's distance from the
// centroid of the whole (parallel axes).

struct Rectangle {
  double width;   // across the axis of bending
  double height;  // along it
  double centre;  // position of its centre along the height
};

struct AboutCentroid {
  double centroid;  // position along the height
  double I;
};

AboutCentroid sum_of_rectangles(std::initializer_list<Rectangle> parts) {
  double area = 0;
  double moment = 0;
  for (const Rectangle& r : parts) {
    area += r.width * r.height;
    moment += r.width * r.height * r.centre;
  }
  const double centroid = moment / area;
  double I = 0;
  for (const Rectangle& r : parts) {
    I += r.width * std::pow(r.height, 3) / 12 + r.width * r.height * std::pow(r.centre - centroid, 2);
  }
  return {centroid, I};
}

// L, U and T with their base edge at 0. The dimensions put the centroid at a
// distance e1 that is exact in single precision: korvan forms IBy = I0 - e1^2
// A with the stored e1, and a rounded e1 would carry its rounding into IBy
// multiplied by 2 e1^2 A / IBy. So the margin is IBy's rounding and W's.
Block composite(std::string heading, std::string_view shape, std::initializer_list<float> dims, double H,
                std::initializer_list<Rectangle> parts) {
  const Korvan k(shape, dims);
  const AboutCentroid s = sum_of_rectangles(parts);
  return {std::move(heading),
          {{"IBy", k["IBy"], s.I, 0, u, "single rounding only"},
           {"WB1y", k["WB1y"], s.I / s.centroid, 0, 2 * u, "single rounding only"},
           {"WB2y", k["WB2y"], s.I / (H - s.centroid), 0, 2 * u, "single rounding only"}}};
}

Block l_profile() {
  // Web 10 x 100, crossbar 20 x 10 beside it: e1 = 42.5.
  return composite("l-profil B = 10, b = 20, H = 100, h = 10: sum of rectangles", "l-profil",
                   {10, 20, 100, 10}, 100, {{10, 100, 50}, {20, 10, 5}});
}
Block u_profile() {
  // Webs 10 x 60 at both ends of a crossbar 80 x 10: e1 = 20.
  return composite("u-profil B1 = B2 = 10, b = 80, H = 60, h = 10: sum of rectangles", "u-profil",
                   {10, 10, 80, 60, 10}, 60, {{10, 60, 30}, {80, 10, 5}, {10, 60, 30}});
}
Block t_profile() {
  // Web 10 x 100 between two crossbars 25 x 10: e1 = 35.
  return composite("t-profil B = 10, b1 = b2 = 25, H = 100, h = 10: sum of rectangles", "t-profil",
                   {10, 25, 25, 100, 10}, 100, {{25, 10, 5}, {10, 100, 50}, {25, 10, 5}});
}

// I and cross profiles about their axes of symmetry. korvan rounds each
// partial term, then the sum, then W: at most 3 u, the terms being positive.
Block i_profile() {
  const double h2 = 180;
  const double t2 = 6;
  const double h1 = 100;
  const double t1 = 10;
  const Korvan k("i-profil", {180, 6, 100, 10});
  const double flange = (h2 + t1) / 2;  // distance of a flange's centre from y
  const AboutCentroid y = sum_of_rectangles({{t2, h2, 0}, {h1, t1, flange}, {h1, t1, -flange}});
  const AboutCentroid z = sum_of_rectangles({{h2, t2, 0}, {t1, h1, 0}, {t1, h1, 0}});
  return {"i-profil h2 = 180, t2 = 6, h1 = 100, t1 = 10: sum of rectangles",
          {{"IBy", k["IBy"], y.I, 0, 2 * u, "single rounding only"},
           {"IBz", k["IBz"], z.I, 0, 2 * u, "single rounding only"},
           {"WBy", k["WBy"], y.I / (h2 / 2 + t1), 0, 3 * u, "single rounding only"},
           {"WBz", k["WBz"], z.I / (h1 / 2), 0, 3 * u, "single rounding only"}}};
}

Block cross_profile() {
  const double H = 80;
  const double B = 8;
  const double h1 = 8;
  const double b1 = 20;
  const Korvan k("kreuz-profil", {80, 8, 8, 20});
  const double arm = B / 2 + b1 / 2;  // distance of an arm's centre from z
  const AboutCentroid y = sum_of_rectangles({{B, H, 0}, {b1, h1, 0}, {b1, h1, 0}});
  const AboutCentroid z = sum_of_rectangles({{H, B, 0}, {h1, b1, arm}, {h1, b1, -arm}});
  return {"kreuz-profil H = 80, B = 8, h1 = 8, b1 = 20: sum of rectangles",
          {{"IBy", k["IBy"], y.I, 0, 2 * u, "single rounding only"},
           {"IBz", k["IBz"], z.I, 0, 2 * u, "single rounding only"},
           {"WBy", k["WBy"], y.I / (H / 2), 0, 3 * u, "single rounding only"},
           {"WBz", k["WBz"], z.I / (b1 + B / 2), 0, 3 * u, "single rounding only"}}};
}

// ---------------------------------------------------------------------------
// Rolled I sections against the steel tables, whose values include the four
// root fillets of radius r between web and flanges. korvan's I profile is the
// three rectangles (web h - 2 tf by tw between the flanges, flanges b by tf),
// so each bending row's difference is the fillets' share, computed here from
// their geometry, and it is held to the rounding of the published value.

struct Rolled {
  const char* name;
  double h, b, tw, tf, r;
  // Published, in mm units, with the digits the tables give (cm^4, cm^3).
  const char* Iy;
  const char* Wy;
  const char* Iz;
  const char* Wz;
  const char* It;
  const char* torsion_shape;  // korvan's thin-walled profile for the section
  double eta;                 // its shape factor, as korvan holds it (single precision)
};

const Rolled ipe_200{"IPE 200", 200, 100, 5.6, 8.5, 12, "1943", "194.3", "142.4", "28.47", "6.98",
                     "torsion-i", static_cast<double>(1.31F)};
const Rolled heb_200{"HEB 200", 200, 200, 9, 15, 18, "5696", "569.6", "2003", "200.3", "59.28",
                     "torsion-ipb", static_cast<double>(1.29F)};

// One fillet: the area between the face of the web, the inner face of a
// flange and a quarter circle of radius r touching both. With v the distance
// from the corner, along either face: its area, and the integrals of v and v^2
// over it (a square r x r less a quarter disc).
struct Fillet {
  double area, first, second;
};
Fillet fillet(double r) {
  return {r * r * (1 - pi / 4), std::pow(r, 3) * (5.0 / 6 - pi / 4), std::pow(r, 4) * (1 - 5 * pi / 16)};
}

// The four fillets about y: each corner lies on the inner face of a flange,
// h/2 - tf from y, and the fillet reaches from there towards y.
double fillets_Iy(const Rolled& s) {
  const Fillet f = fillet(s.r);
  const double a = s.h / 2 - s.tf;
  return 4 * (a * a * f.area - 2 * a * f.first + f.second);
}
// About z: each corner lies on a face of the web, tw/2 from z, and the fillet
// reaches away from z.
double fillets_Iz(const Rolled& s) {
  const Fillet f = fillet(s.r);
  const double c = s.tw / 2;
  return 4 * (c * c * f.area + 2 * c * f.first + f.second);
}

double rectangles_Iy(const Rolled& s) {
  const double web = s.h - 2 * s.tf;
  const double flange = (s.h - s.tf) / 2;
  return sum_of_rectangles({{s.tw, web, 0}, {s.b, s.tf, flange}, {s.b, s.tf, -flange}}).I;
}
double rectangles_Iz(const Rolled& s) {
  return sum_of_rectangles({{s.h - 2 * s.tf, s.tw, 0}, {s.tf, s.b, 0}, {s.tf, s.b, 0}}).I;
}

// The steel tables' torsion constant of a rolled I section with its fillets:
// the flanges less a share at their tips, the web between the flanges, and
// the two junctions of web and flanges with their fillets.
double tables_It(const Rolled& s) {
  const double junction = ((s.r + s.tw / 2) * (s.r + s.tw / 2) + (s.r + s.tf) * (s.r + s.tf) - s.r * s.r) /
                          (2 * s.r + s.tf);
  const double alpha = s.tw / s.tf * (0.145 + 0.1 * s.r / s.tf);
  return 2.0 / 3 * (s.b - 0.63 * s.tf) * std::pow(s.tf, 3) + (s.h - 2 * s.tf) * std::pow(s.tw, 3) / 3 +
         2 * alpha * std::pow(junction, 4);
}

// Relative rounding of a published value.
double published_margin(const char* text) { return half_unit(text) / value_of(text); }

Block rolled_bending(const Rolled& s) {
  const Korvan k("i-profil", {static_cast<float>(s.h - 2 * s.tf), static_cast<float>(s.tw),
                              static_cast<float>(s.b), static_cast<float>(s.tf)});
  const double Iy = rectangles_Iy(s);
  const double Iz = rectangles_Iz(s);
  const double y_share = Iy / (Iy + fillets_Iy(s)) - 1;
  const double z_share = Iz / (Iz + fillets_Iz(s)) - 1;
  const std::string reason = "fillets r = " + std::to_string(static_cast<int>(s.r)) + " left out";
  std::ostringstream heading;
  heading << "i-profil " << s.name << " (h2 = " << s.h - 2 * s.tf << ", t2 = " << s.tw << ", h1 = " << s.b
          << ", t1 = " << s.tf << "): steel table";
  // Published in cm^4 and cm^3.
  return {heading.str(),
          {{"IBy", k["IBy"], value_of(s.Iy) * 1e4, y_share, published_margin(s.Iy) + 4 * u, reason},
           {"WBy", k["WBy"], value_of(s.Wy) * 1e3, y_share, published_margin(s.Wy) + 4 * u, reason},
           {"IBz", k["IBz"], value_of(s.Iz) * 1e4, z_share, published_margin(s.Iz) + 4 * u, reason},
           {"WBz", k["WBz"], value_of(s.Wz) * 1e3, z_share, published_margin(s.Wz) + 4 * u, reason}}};
}

// Torsion of the rolled sections as korvan's thin-walled I (IPE) and IPB
// (HEB) profiles, with walls that do not overlap, as in bending: the two
// flanges b by tf and the web between them, h - 2 tf by tw. korvan's It is
// eta/3 * sum h t^3; the tables' It divided by the plain sum/3 is the factor
// the fillets and junctions really give, and the row's difference is eta
// over that factor.
Block rolled_torsion(const Rolled& s) {
  const double web = s.h - 2 * s.tf;
  const Korvan k(s.torsion_shape, {static_cast<float>(s.b), static_cast<float>(s.tf), static_cast<float>(web),
                                   static_cast<float>(s.tw), static_cast<float>(s.b), static_cast<float>(s.tf)});
  const double plain = (2 * s.b * std::pow(s.tf, 3) + web * std::pow(s.tw, 3)) / 3;
  const double factor = tables_It(s) / plain;
  std::ostringstream heading;
  heading << s.torsion_shape << " " << s.name << ", walls " << s.b << " x " << s.tf << ", " << web << " x "
          << s.tw << ", " << s.b << " x " << s.tf << ": steel table";
  char eta[16];
  char real[16];
  *std::to_chars(eta, eta + 15, s.eta, std::chars_format::fixed, 2).ptr = '\0';
  *std::to_chars(real, real + 15, factor, std::chars_format::fixed, 3).ptr = '\0';
  return {heading.str(),
          {{"It", k["It"], value_of(s.It) * 1e4, s.eta / factor - 1, published_margin(s.It) + 4 * u,
            std::string("eta ") + eta + ", tables " + real}}};
}

Block ipe_200_bending() { return rolled_bending(ipe_200); }
Block ipe_200_torsion() { return rolled_torsion(ipe_200); }
Block heb_200_bending() { return rolled_bending(heb_200); }
Block heb_200_torsion() { return rolled_torsion(heb_200); }

// ---------------------------------------------------------------------------
// The other thin-walled open profiles against the thin-walled theory without
// a shape factor, It = 1/3 sum h t^3, Wt = It / tmax: the difference is the
// factor eta itself (held in single precision), plus It's and Wt's rounding.

Block thin_walled(std::string heading, std::string_view shape, std::initializer_list<float> walls, double eta,
                  const char* factor) {
  const std::vector<float> w(walls);
  double sum = 0;
  double tmax = 0;
  for (std::size_t i = 0; i + 1 < w.size(); i += 2) {
    sum += static_cast<double>(w[i]) * std::pow(static_cast<double>(w[i + 1]), 3);
    tmax = std::max(tmax, static_cast<double>(w[i + 1]));
  }
  const Korvan k(shape, walls);
  const std::string reason = std::string("shape factor ") + factor;
  return {std::move(heading),
          {{"It", k["It"], sum / 3, eta - 1, u, reason}, {"Wt", k["Wt"], sum / 3 / tmax, eta - 1, 2 * u, reason}}};
}

Block torsion_l() {
  return thin_walled("torsion-l walls 100 x 10, 90 x 8: 1/3 sum h t^3", "torsion-l", {100, 10, 90, 8},
                     static_cast<double>(0.99F), "0.99");
}
Block torsion_u() {
  return thin_walled("torsion-u walls 80 x 6, 100 x 12, 80 x 6: 1/3 sum h t^3", "torsion-u",
                     {80, 6, 100, 12, 80, 6}, static_cast<double>(1.12F), "1.12");
}
Block torsion_t() {
  return thin_walled("torsion-t walls 100 x 10, 90 x 8: 1/3 sum h t^3", "torsion-t", {100, 10, 90, 8},
                     static_cast<double>(1.12F), "1.12");
}
Block torsion_cross() {
  return thin_walled("torsion-kreuz walls 200 x 10, 190 x 10: 1/3 sum h t^3", "torsion-kreuz",
                     {200, 10, 190, 10}, static_cast<double>(1.17F), "1.17");
}

// ---------------------------------------------------------------------------
// The geometry engine's properties of a shape's outline, each rounded once to
// single precision as korvan shows it. The engine integrates the exact
// outline with the true pi, so a closed form differs by that rounding alone.

class Properties {
 public:
  Properties(std::string_view shape, std::initializer_list<float> dimensions)
      : values_(region_properties(shape_region(table_shape(shape), std::vector<float>(dimensions)).region.value())) {}
  [[nodiscard]] float operator[](std::string_view key) const {
    for (const PropertyInfo& info : property_infos()) {
      if (info.key == key) return static_cast<float>(values_.*info.value);
    }
    throw std::invalid_argument("no property " + std::string(key));
  }

 private:
  SectionProperties values_;
};

// Rows that differ by the single rounding alone.
Block exact_rows(std::string heading, const Properties& k,
                 std::initializer_list<std::pair<const char*, double>> references) {
  Block block{std::move(heading), {}};
  for (const auto& [key, reference] : references) {
    block.rows.push_back({key, k[key], reference, 0, u, "single rounding only"});
  }
  return block;
}

Block circle_properties() {
  const double d = 100;
  const double I = pi * std::pow(d, 4) / 64;
  return exact_rows("kreis d = 100: properties, closed forms with the true pi", Properties("kreis", {100}),
                    {{"A", pi * d * d / 4},
                     {"U", pi * d},
                     {"I_y", I},
                     {"I_p", 2 * I},
                     {"W_el_y", I / (d / 2)},
                     {"W_pl_y", std::pow(d, 3) / 6},
                     {"i_y", d / 4}});
}

Block tube_properties() {
  const double D = 100;
  const double d = 80;
  const double I = pi * (std::pow(D, 4) - std::pow(d, 4)) / 64;
  const double A = pi * (D * D - d * d) / 4;
  return exact_rows("rohr D = 100, d = 80: properties, closed forms with the true pi", Properties("rohr", {100, 80}),
                    {{"A", A},
                     {"U", pi * D},
                     {"I_y", I},
                     {"W_el_y", I / (D / 2)},
                     {"W_pl_y", (std::pow(D, 3) - std::pow(d, 3)) / 6},
                     {"i_y", std::sqrt(I / A)}});
}

Block rectangle_properties() {
  const double b = 50;
  const double h = 100;
  return exact_rows("rechteck b = 50, h = 100: properties, closed forms", Properties("rechteck", {50, 100}),
                    {{"A", b * h},
                     {"U", 2 * (b + h)},
                     {"I_y", b * std::pow(h, 3) / 12},
                     {"I_z", h * std::pow(b, 3) / 12},
                     {"W_el_y", b * h * h / 6},
                     {"W_el_z", h * b * b / 6},
                     {"W_pl_y", b * h * h / 4},
                     {"W_pl_z", h * b * b / 4},
                     {"i_y", h / std::sqrt(12.0)}});
}

// The isosceles triangle: the line that halves the area lies h / sqrt 2
// below the apex, W_pl_y = b h^2 (1 - 1/sqrt 2) / 3; about the axis of
// symmetry each half is a right triangle with its centroid b/6 from it.
Block triangle_properties() {
  const double b = 30;
  const double h = 40;
  return exact_rows("dreieck b = 30, h = 40: properties, closed forms", Properties("dreieck", {30, 40}),
                    {{"A", b * h / 2},
                     {"U", b + 2 * std::hypot(b / 2, h)},
                     {"z_s", h / 3},
                     {"I_y", b * std::pow(h, 3) / 36},
                     {"I_z", h * std::pow(b, 3) / 48},
                     {"W_el_y", b * h * h / 24},
                     {"W_pl_y", b * h * h * (1 - 1 / std::sqrt(2.0)) / 3},
                     {"W_pl_z", b * b * h / 12}});
}

// The plastic modulus of rectangles about the line, parallel to their
// widths, that halves their area: the area below a line grows linearly
// between the rectangles' edges, so the line is found between two edges and
// the modulus is the sum of each rectangle's ∫|z - c| dA.
double plastic_of_rectangles(std::initializer_list<Rectangle> parts) {
  std::vector<double> edges;
  double area = 0;
  for (const Rectangle& r : parts) {
    edges.push_back(r.centre - r.height / 2);
    edges.push_back(r.centre + r.height / 2);
    area += r.width * r.height;
  }
  std::sort(edges.begin(), edges.end());
  const auto below = [&](double c) {
    double a = 0;
    for (const Rectangle& r : parts) a += r.width * std::clamp(c - (r.centre - r.height / 2), 0.0, r.height);
    return a;
  };
  double c = edges.front();
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    const double a0 = below(edges[i]);
    const double a1 = below(edges[i + 1]);
    if (a0 <= area / 2 && area / 2 <= a1 && a1 > a0) {
      c = edges[i] + (area / 2 - a0) / (a1 - a0) * (edges[i + 1] - edges[i]);
      break;
    }
  }
  double w = 0;
  for (const Rectangle& r : parts) {
    const double top = r.centre + r.height / 2 - c;
    const double bottom = r.centre - r.height / 2 - c;
    w += r.width * (top * std::fabs(top) - bottom * std::fabs(bottom)) / 2;
  }
  return w;
}

// A, I_y, I_z, W_pl_y, W_pl_z of a section of rectangles, given once along z
// (across y) and once along y (across z).
Block rectangle_sum_properties(std::string heading, std::string_view shape, std::initializer_list<float> dims,
                               std::initializer_list<Rectangle> along_z, std::initializer_list<Rectangle> along_y) {
  double area = 0;
  for (const Rectangle& r : along_z) area += r.width * r.height;
  return exact_rows(std::move(heading), Properties(shape, dims),
                    {{"A", area},
                     {"I_y", sum_of_rectangles(along_z).I},
                     {"I_z", sum_of_rectangles(along_y).I},
                     {"W_pl_y", plastic_of_rectangles(along_z)},
                     {"W_pl_z", plastic_of_rectangles(along_y)}});
}

Block box_properties() {
  // The box as the outer rectangle less the opening: a negative width.
  return rectangle_sum_properties("kastenprofil b = 100, h = 200, t = 10: properties, sum of rectangles",
                                  "kastenprofil", {100, 200, 10}, {{100, 200, 100}, {-80, 180, 100}},
                                  {{200, 100, 50}, {-180, 80, 50}});
}
Block l_properties() {
  return rectangle_sum_properties("l-profil B = 10, b = 20, H = 100, h = 10: properties, sum of rectangles",
                                  "l-profil", {10, 20, 100, 10}, {{10, 100, 50}, {20, 10, 5}},
                                  {{100, 10, 5}, {10, 20, 20}});
}
Block u_properties() {
  return rectangle_sum_properties("u-profil B1 = B2 = 10, b = 80, H = 60, h = 10: properties, sum of rectangles",
                                  "u-profil", {10, 10, 80, 60, 10}, {{10, 60, 30}, {80, 10, 5}, {10, 60, 30}},
                                  {{60, 10, 5}, {10, 80, 50}, {60, 10, 95}});
}
Block t_properties() {
  return rectangle_sum_properties("t-profil B = 10, b1 = b2 = 25, H = 100, h = 10: properties, sum of rectangles",
                                  "t-profil", {10, 25, 25, 100, 10}, {{25, 10, 5}, {10, 100, 50}, {25, 10, 5}},
                                  {{10, 25, 12.5}, {100, 10, 30}, {10, 25, 47.5}});
}
Block i_properties() {
  return rectangle_sum_properties("i-profil h2 = 180, t2 = 6, h1 = 100, t1 = 10: properties, sum of rectangles",
                                  "i-profil", {180, 6, 100, 10}, {{100, 10, 5}, {6, 180, 100}, {100, 10, 195}},
                                  {{10, 100, 50}, {180, 6, 50}, {10, 100, 50}});
}
Block cross_properties() {
  return rectangle_sum_properties("kreuz-profil H = 80, B = 8, h1 = 8, b1 = 20: properties, sum of rectangles",
                                  "kreuz-profil", {80, 8, 8, 20}, {{20, 8, 40}, {8, 80, 40}, {20, 8, 40}},
                                  {{8, 20, 10}, {80, 8, 24}, {8, 20, 38}});
}

// The principal axes of an unequal L (web 10 x 100 at the left, crossbar
// 50 x 10 beside it along the bottom) from its moments about the centroid:
// I_1,2 = (I_y + I_z)/2 ± sqrt(((I_y - I_z)/2)^2 + I_yz^2), and
// tan 2 alpha = -2 I_yz / (I_y - I_z).
Block unequal_l_principal_axes() {
  struct Part {
    double y0, z0, y1, z1;
  };
  const Part parts[] = {{0, 0, 10, 100}, {10, 0, 60, 10}};
  double a = 0, sy = 0, sz = 0;
  for (const Part& p : parts) {
    const double area = (p.y1 - p.y0) * (p.z1 - p.z0);
    a += area;
    sy += area * (p.y0 + p.y1) / 2;
    sz += area * (p.z0 + p.z1) / 2;
  }
  const double ys = sy / a;
  const double zs = sz / a;
  double iy = 0, iz = 0, iyz = 0;
  for (const Part& p : parts) {
    const double w = p.y1 - p.y0;
    const double h = p.z1 - p.z0;
    const double dy = (p.y0 + p.y1) / 2 - ys;
    const double dz = (p.z0 + p.z1) / 2 - zs;
    iy += w * h * h * h / 12 + w * h * dz * dz;
    iz += h * w * w * w / 12 + w * h * dy * dy;
    iyz += w * h * dy * dz;
  }
  const double mean = (iy + iz) / 2;
  const double radius = std::sqrt((iy - iz) * (iy - iz) / 4 + iyz * iyz);
  return exact_rows("l-profil B = 10, b = 50, H = 100, h = 10: principal axes, closed form",
                    Properties("l-profil", {10, 50, 100, 10}),
                    {{"I_yz", iyz},
                     {"I_1", mean + radius},
                     {"I_2", mean - radius},
                     {"alpha", std::atan2(-2 * iyz, iy - iz) / 2 * 180 / pi}});
}

// Published properties of sharp-cornered sections (a finite-element section
// tool's geometric values, exact but printed to its digits): each row held to
// the rounding of the printed value. Its x axis is korvan's y, its y korvan's z.
Block published(std::string heading, const Properties& k,
                std::initializer_list<std::pair<const char*, const char*>> values) {
  Block block{std::move(heading), {}};
  for (const auto& [key, text] : values) {
    block.rows.push_back({key, k[key], value_of(text), 0, std::fabs(published_margin(text)) + u,
                          std::string("printed ") + text});
  }
  return block;
}

Block published_rectangle() {
  return published("rechteck b = 50, h = 100: published section properties", Properties("rechteck", {50, 100}),
                   {{"A", "5000"}, {"U", "300"}, {"I_y", "4166667"}, {"I_z", "1041667"}, {"W_el_y", "83333"},
                    {"W_pl_y", "125000"}, {"W_pl_z", "62500"}, {"i_y", "28.8675"}});
}
// The I of depth 300, width 150, flanges 12 and web 8: a web of 276 between the flanges.
Block published_i() {
  return published("i-profil h2 = 276, t2 = 8, h1 = 150, t1 = 12: published section properties",
                   Properties("i-profil", {276, 8, 150, 12}),
                   {{"A", "5808"}, {"I_y", "88709184"}, {"I_z", "6761776"}, {"W_el_y", "591394.6"},
                    {"W_el_z", "90157.0"}, {"i_y", "123.5865"}, {"i_z", "34.1206"}});
}
// The channel of depth 200, flanges 75 x 10 and web 8, opening to the right:
// korvan's thin-walled U, its walls not overlapping (the web 180 between the
// flanges). W_el_z is the smaller modulus, at the toes.
Block published_channel() {
  return published("torsion-u walls 75 x 10, 180 x 8, 75 x 10: published section properties",
                   Properties("torsion-u", {75, 10, 180, 8, 75, 10}),
                   {{"A", "2940"}, {"y_s", "21.0918"}, {"z_s", "100"}, {"I_y", "17438000"}, {"I_z", "1535315"},
                    {"W_el_y", "174380"}, {"W_el_z", "28480.2"}});
}
// The equal angle 100 x 100 x 8, its legs along the left and the bottom.
Block published_angle() {
  return published("l-profil B = 8, b = 92, H = 100, h = 8: published section properties",
                   Properties("l-profil", {8, 92, 100, 8}),
                   {{"A", "1536"}, {"y_s", "27.9583"}, {"z_s", "27.9583"}, {"I_y", "1481725"}, {"I_z", "1481725"},
                    {"I_yz", "-881667"}, {"W_el_y", "20567.6"}, {"I_1", "2363392"}, {"I_2", "600058.7"},
                    {"alpha", "45"}});
}

// ---------------------------------------------------------------------------
// The catalogue's rolled sections against the steel tables' published values
// (data/catalogue/published.csv): for each series, the largest difference of
// each kind of value, held to the tables' accuracy for that kind and to half
// a unit of the printed value's last digit (tests/support/
// published_sections.hpp). The values from exact integrals over the outline
// differ by the printing's rounding or where a printed value contradicts its
// own table; I_t, I_w and the shear centre come from approximate formulas.

// The source tree, from this file's place in it.
const std::filesystem::path source_dir = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();

using korvan::testing::Accuracy;
using korvan::testing::PublishedValue;

// Why a row's difference is what it is, where the printing's rounding does
// not cover it.
struct Cause {
  Series series;
  Accuracy accuracy;
  const char* reason;
};

const Cause causes[] = {
    {Series::ipe, Accuracy::thin_walled, "approximate, tables 4 % apart"},
    {Series::hea, Accuracy::thin_walled, "approximate, tables 4 % apart"},
    {Series::heb, Accuracy::thin_walled, "approximate, tables 4 % apart"},
    {Series::hem, Accuracy::thin_walled, "approximate, tables 4 % apart"},
    // sqrt(I_y/A) of the printed values is 11.98 cm, b - I_z/W_el_z 1.46 cm.
    {Series::upn, Accuracy::outline, "its table's I_y, A give less"},
    {Series::upn, Accuracy::centroid, "its table's I_z, W_el_z give more"},
    {Series::upn, Accuracy::plastic, "printed centroid off too (y_s)"},
    {Series::upn, Accuracy::thin_walled, "other sizes within 0.5 %"},
    {Series::l, Accuracy::principal, "the tables' product of inertia"},
};

std::string cause_of(const PublishedValue& v) {
  const double printed = korvan::testing::printed_rounding(v.text, v.published / v.column->to_korvan);
  if (std::abs(v.difference()) <= printed) return "printed as " + v.text;
  for (const Cause& c : causes) {
    if (c.series == v.section->series && c.accuracy == v.column->accuracy) return c.reason;
  }
  return "no reason known";
}

Block rolled_series(Series series) {
  static const std::vector<PublishedValue> values =
      korvan::testing::published_values(source_dir / "data" / "catalogue" / "published.csv");
  const std::string_view name = series_info(series).name;
  const Accuracy kinds[] = {Accuracy::outline, Accuracy::plastic, Accuracy::centroid, Accuracy::principal,
                            Accuracy::thin_walled};
  Block block{"", {}};
  std::vector<std::string_view> sections;
  for (const Accuracy kind : kinds) {
    const PublishedValue* largest = nullptr;
    for (const PublishedValue& v : values) {
      if (v.section->series != series) continue;
      if (std::find(sections.begin(), sections.end(), v.section->designation) == sections.end()) {
        sections.push_back(v.section->designation);
      }
      if (v.column->accuracy != kind) continue;
      if (largest == nullptr || std::abs(v.difference()) > std::abs(largest->difference())) largest = &v;
    }
    if (largest == nullptr) continue;
    block.rows.push_back({std::string(largest->column->key), static_cast<float>(largest->korvan),
                          largest->published, 0, largest->margin,
                          std::string(largest->section->designation) + ": " + cause_of(*largest)});
  }
  block.heading = std::string(name) + ", " + std::to_string(sections.size()) + " of " +
                  std::to_string(catalogue(series).size()) + " sections: steel tables, the largest of each kind";
  return block;
}

// Why a new series' largest difference of a value is what it is, where the
// printing's rounding does not cover it: by series and key (an empty key:
// any other of that kind of value).
struct PropertyCause {
  Series series;
  Accuracy accuracy;
  std::string_view key;
  std::string_view reason;
};

const PropertyCause property_causes[] = {
    {Series::ipn, Accuracy::outline, "", "tables 1 % (tf at b/4)"},
    {Series::ipn, Accuracy::plastic, "", "tables 1 % (tf at b/4)"},
    {Series::ipn, Accuracy::thin_walled, "", "junction formula, 4 %"},
    {Series::upe, Accuracy::outline, "W_el_z", "printed in whole cm^3"},
    {Series::upe, Accuracy::outline, "", "tables 0.6 %"},
    {Series::upe, Accuracy::plastic, "W_pl_z", "its table's W_pl_z 2.5 % above"},
    {Series::upe, Accuracy::plastic, "", "tables 0.6 %"},
    {Series::upe, Accuracy::thin_walled, "I_t", "junction formula, 4 %"},
    {Series::upe, Accuracy::thin_walled, "", "thin-walled; table's not, 10 %"},
    {Series::heaa, Accuracy::outline, "", "tables 0.5 %"},
    {Series::heaa, Accuracy::plastic, "", "tables 0.5 %"},
    {Series::heaa, Accuracy::thin_walled, "", "approximate, tables 7 % apart"},
    {Series::lu, Accuracy::outline, "", "tables 1 %"},
    {Series::lu, Accuracy::centroid, "", "tables 1 %"},
    {Series::lu, Accuracy::principal, "", "the tables' product of inertia"},
    {Series::lu, Accuracy::thin_walled, "", "junction formula, 4 %"},
};

// Half a unit of the third significant digit, relative: the hollow
// sections', the UPE's and the angles' tables print three digits ("1020"
// for 1025).
double three_digits(double value) {
  return 0.5 * std::pow(10.0, std::floor(std::log10(std::abs(value))) - 2) / std::abs(value);
}

std::string property_cause(const PublishedValue& v) {
  const double printed = korvan::testing::printed_rounding(v.text, v.published / v.column->to_korvan);
  if (std::abs(v.difference()) <= printed) return "printed as " + v.text;
  const Series series = v.section->series;
  const bool three = series == Series::upe || series == Series::lu ||
                     std::string_view(series_info(series).name).find('-') != std::string_view::npos;
  if (three && std::abs(v.difference()) <= three_digits(v.published)) return "printed to 3 digits, " + v.text;
  for (const PropertyCause& c : property_causes) {
    if (c.series == series && c.key == v.column->key && c.accuracy == v.column->accuracy) return std::string(c.reason);
  }
  for (const PropertyCause& c : property_causes) {
    if (c.series == series && c.key.empty() && c.accuracy == v.column->accuracy) return std::string(c.reason);
  }
  // The hollow sections' tables and the norms' radii: every area within 0.5 %.
  if (three) return "within the tables' 0.5 %";
  return "no reason known";
}

// A series of the catalogue's second table: the largest difference of each
// value published, then each printed value that contradicts its own
// dimensions, with the difference the notes on the data give.
Block rolled_series_by_value(Series series) {
  static const std::vector<PublishedValue> values =
      korvan::testing::published_values(source_dir / "data" / "catalogue" / "published.csv");
  Block block{"", {}};
  std::vector<std::string_view> sections;
  for (const korvan::testing::PublishedColumn& column : korvan::testing::published_columns) {
    const PublishedValue* largest = nullptr;
    for (const PublishedValue& v : values) {
      if (v.section->series != series) continue;
      if (std::find(sections.begin(), sections.end(), v.section->designation) == sections.end()) {
        sections.push_back(v.section->designation);
      }
      if (v.column != &column || v.contradicted != nullptr) continue;
      if (largest == nullptr || std::abs(v.difference()) > std::abs(largest->difference())) largest = &v;
    }
    if (largest == nullptr) continue;
    block.rows.push_back({std::string(largest->column->key), static_cast<float>(largest->korvan),
                          largest->published, 0, largest->margin,
                          std::string(largest->section->designation) + ": " + property_cause(*largest)});
  }
  for (const PublishedValue& v : values) {
    if (v.section->series != series || v.contradicted == nullptr) continue;
    // The notes give the difference to a tenth of a per cent.
    block.rows.push_back({std::string(v.column->key), static_cast<float>(v.korvan), v.published,
                          v.contradicted->difference, 0.0005 + u,
                          std::string(v.section->designation) + ": " + std::string(v.contradicted->reason)});
  }
  block.heading = std::string(series_info(series).name) + ", " + std::to_string(sections.size()) + " of " +
                  std::to_string(catalogue(series).size()) + " sections: steel tables, the largest of each value";
  return block;
}

Block ipn_tables() { return rolled_series_by_value(Series::ipn); }
Block upe_tables() { return rolled_series_by_value(Series::upe); }
Block heaa_tables() { return rolled_series_by_value(Series::heaa); }
Block unequal_angle_tables() { return rolled_series_by_value(Series::lu); }
Block chs_hf_tables() { return rolled_series_by_value(Series::chs_hf); }
Block chs_cf_tables() { return rolled_series_by_value(Series::chs_cf); }
Block shs_hf_tables() { return rolled_series_by_value(Series::shs_hf); }
Block shs_cf_tables() { return rolled_series_by_value(Series::shs_cf); }
Block rhs_hf_tables() { return rolled_series_by_value(Series::rhs_hf); }
Block rhs_cf_tables() { return rolled_series_by_value(Series::rhs_cf); }

Block ipe_tables() { return rolled_series(Series::ipe); }
Block hea_tables() { return rolled_series(Series::hea); }
Block heb_tables() { return rolled_series(Series::heb); }
Block hem_tables() { return rolled_series(Series::hem); }
Block upn_tables() { return rolled_series(Series::upn); }
Block angle_tables() { return rolled_series(Series::l); }

// ---------------------------------------------------------------------------
// The finite-element torsion solver (korvan/torsion.hpp) against the
// rectangle's series, the polar moment of the circle and the tube, a
// published finite-element value, the thin-walled theory and the steel
// tables. Its values are doubles; the table shows them rounded once to
// single precision, which each margin includes. Each block is solved once and
// kept: the table is built three times.

TorsionProperties fem_torsion(const TorsionOutcome& outcome) {
  if (!outcome.properties) throw std::runtime_error("no torsion values: " + outcome.problem->message);
  return *outcome.properties;
}
TorsionProperties fem_shape(std::string_view shape, std::initializer_list<float> dimensions) {
  return fem_torsion(shape_torsion(table_shape(shape), std::vector<float>(dimensions)));
}

// The mesh tolerance's share of J's error: the refinement ends on a change
// below it, and the error left is about as large again.
constexpr double mesh_margin = 2 * default_mesh_tolerance + u;
// W_t: the largest stress at the nodes of the mesh converges more slowly.
constexpr double stress_margin = 1e-3;

// The rectangle b x h, b = 10 <= h: J = k1 h b^3 and W_t = k2 h b^2 from the
// series summed here.
Block fem_rectangle() {
  static const Block block = [] {
    Block b{"rechteck b = 10, h = 10 n: J, W_t by finite elements, Saint-Venant series", {}};
    const double side = 10;
    for (const double n : {1.0, 2.0, 5.0, 10.0}) {
      const double h = side * n;
      const TorsionProperties t = fem_shape("rechteck", {static_cast<float>(side), static_cast<float>(h)});
      const std::string label = std::to_string(static_cast<int>(n));
      const std::string reason = "series, " + std::to_string(t.elements) + " triangles";
      b.rows.push_back({"J n=" + label, static_cast<float>(t.J), series_k1(n) * h * std::pow(side, 3), 0,
                        mesh_margin, reason});
      b.rows.push_back({"W_t n=" + label, static_cast<float>(t.W_t.value()), series_k2(n) * h * side * side, 0,
                        stress_margin, reason});
    }
    return b;
  }();
  return block;
}

// Circle and tube: J the polar moment with the true pi, W_t = J / r, the
// shear centre at the centre (from the bounding box's corner: r).
Block fem_round(std::string heading, const TorsionProperties& t, double D, double d) {
  const double polar = pi * (std::pow(D, 4) - std::pow(d, 4)) / 32;
  const std::string reason = "true pi, " + std::to_string(t.elements) + " triangles";
  return {std::move(heading),
          {{"J", static_cast<float>(t.J), polar, 0, mesh_margin, reason},
           {"W_t", static_cast<float>(t.W_t.value()), polar / (D / 2), 0, stress_margin, reason},
           {"y_m", static_cast<float>(t.y_m), D / 2, 0, 1e-6 + u, "the centre"},
           {"z_m", static_cast<float>(t.z_m), D / 2, 0, 1e-6 + u, "the centre"}}};
}
Block fem_circle() {
  static const Block block =
      fem_round("kreis d = 100: J, W_t, y_m, z_m by finite elements, polar moment", fem_shape("kreis", {100}), 100, 0);
  return block;
}
Block fem_tube() {
  static const Block block = fem_round("rohr D = 100, d = 80: J, W_t, y_m, z_m by finite elements, polar moment",
                                       fem_shape("rohr", {100, 80}), 100, 80);
  return block;
}

// The rectangle 50 x 100 of a published finite-element section tool: J
// 2 858 521 mm^4, held within 0.1 % (the tool's own mesh).
Block fem_published_rectangle() {
  static const Block block = [] {
    const TorsionProperties t = fem_shape("rechteck", {50, 100});
    return Block{"rechteck b = 50, h = 100: J by finite elements, published finite-element value",
                 {{"J", static_cast<float>(t.J), 2858521, 0, 1e-3, "printed 2858521"}}};
  }();
  return block;
}

// Thin-walled I, channel and angle of walls t = 2 (tests/support/
// thin_walled_sections.hpp): J against sum h t^3 / 3, held to the theory's
// error at the walls' ends and junctions; the channel's shear centre against
// e = 3 b^2 t_f / (6 b t_f + h t_w), held to half the wall. The theory's
// error is far above the mesh's: the tolerance is 1e-4.
Block fem_thin_walled() {
  static const Block block = [] {
    Block b{"thin-walled I 100 x 60, U 100 x 50, L 60 x 40, t = 2: J by finite elements, 1/3 sum h t^3", {}};
    for (const thin_walled::ThinCase& c :
         {thin_walled::thin_i(100, 60, 2), thin_walled::thin_channel(100, 50, 2), thin_walled::thin_angle(60, 40, 2)}) {
      const TorsionProperties t = fem_torsion(region_torsion(c.region, 1e-4));
      const double theory = thin_walled::theory_j(c);
      b.rows.push_back({"J " + c.label, static_cast<float>(t.J), theory, 0,
                        thin_walled::theory_error(c) / theory + u, "ends and junctions"});
      if (c.label == "U") {
        b.rows.push_back({"y_m " + c.label, static_cast<float>(t.y_m), c.shear_centre.y, 0,
                          c.t / 2 / std::abs(c.shear_centre.y) + u, "e = 3 b^2 t / (6 b t + h t)"});
      }
    }
    return b;
  }();
  return block;
}

// The sections of published.csv that have the tables' torsion values,
// against the solver's with their fillets and corner arcs: J against I_t,
// I_w, the UPN's shear centre from the centroid and the UPE's from the web's
// centre line, a hollow section's W_t. The tables' values come from
// approximate formulas (a hollow section's from its norm's thin-walled one):
// the rows hold nothing, they show the largest difference of each kind in
// the series.
constexpr double not_held = HUGE_VAL;

Block fem_rolled(Series series) {
  static const std::vector<PublishedValue> values =
      korvan::testing::published_values(source_dir / "data" / "catalogue" / "published.csv");
  struct Kind {
    std::string_view column;  // published.csv's
    const char* key;
    double (*value)(const RolledSection&, const TorsionProperties&, const SectionProperties&);
  };
  const Kind kinds[] = {
      {"It_cm4", "J", [](const RolledSection&, const TorsionProperties& t, const SectionProperties&) { return t.J; }},
      {"Iw_cm6", "I_w",
       [](const RolledSection&, const TorsionProperties& t, const SectionProperties&) { return t.I_w; }},
      {"ym_cm", "y_s - y_m",
       [](const RolledSection&, const TorsionProperties& t, const SectionProperties& p) { return p.y_s - t.y_m; }},
      {"e0_cm", "e_0",
       [](const RolledSection& s, const TorsionProperties& t, const SectionProperties&) { return s.tw / 2 - t.y_m; }},
      {"Wt_cm3", "W_t",
       [](const RolledSection&, const TorsionProperties& t, const SectionProperties&) { return t.W_t.value_or(0); }},
  };
  struct Solved {
    const RolledSection* section;
    TorsionProperties torsion;
    SectionProperties properties;
  };
  std::vector<Solved> solved;
  const auto solution = [&](const RolledSection* section) -> const Solved& {
    for (const Solved& s : solved) {
      if (s.section == section) return s;
    }
    const Region region = section_region(*section);
    return solved.emplace_back(Solved{section, fem_torsion(region_torsion(region)), region_properties(region)});
  };
  const std::string_view name = series_info(series).name;
  const bool circular = name.starts_with("CHS");
  const bool hollow = circular || name.starts_with("SHS") || name.starts_with("RHS");
  Block block{"", {}};
  for (const Kind& kind : kinds) {
    const PublishedValue* largest = nullptr;
    double largest_value = 0;
    for (const PublishedValue& v : values) {
      if (v.section->series != series || v.column->column != kind.column) continue;
      const Solved& s = solution(v.section);
      const double value = kind.value(*s.section, s.torsion, s.properties);
      if (largest == nullptr || std::abs(value / v.published - 1) > std::abs(largest_value / largest->published - 1)) {
        largest = &v;
        largest_value = value;
      }
    }
    if (largest == nullptr) continue;
    // A CHS's I_t = 2 I and W_t = 2 W_el are exact. A box's W_t by its norm
    // is the walls' mean stress; the solver's takes the peak at the inner
    // corner arcs.
    std::string reason = ": approximate formula";
    if (circular) {
      reason = ": printed as " + largest->text;
    } else if (hollow) {
      reason = std::string_view(kind.key) == "W_t" ? ": the norm's mean, not the corners' peak"
                                                   : ": the norm's thin-walled formula";
    }
    block.rows.push_back({kind.key, static_cast<float>(largest_value), largest->published, 0, not_held,
                          std::string(largest->section->designation) + reason});
  }
  std::string solved_keys;
  for (const Row& row : block.rows) {
    if (row.quantity == "J" || row.quantity == "I_w" || row.quantity == "W_t") {
      solved_keys += (solved_keys.empty() ? "" : ", ") + row.quantity;
    }
  }
  block.heading = std::string(series_info(series).name) + ", " + std::to_string(solved.size()) + " of " +
                  std::to_string(catalogue(series).size()) + " sections: " + solved_keys +
                  " by finite elements, steel tables, the largest of each kind";
  return block;
}

Block fem_ipe() {
  static const Block block = fem_rolled(Series::ipe);
  return block;
}
Block fem_hea() {
  static const Block block = fem_rolled(Series::hea);
  return block;
}
Block fem_heb() {
  static const Block block = fem_rolled(Series::heb);
  return block;
}
Block fem_hem() {
  static const Block block = fem_rolled(Series::hem);
  return block;
}
Block fem_upn() {
  static const Block block = fem_rolled(Series::upn);
  return block;
}
Block fem_ipn() {
  static const Block block = fem_rolled(Series::ipn);
  return block;
}
Block fem_upe() {
  static const Block block = fem_rolled(Series::upe);
  return block;
}
Block fem_heaa() {
  static const Block block = fem_rolled(Series::heaa);
  return block;
}
Block fem_lu() {
  static const Block block = fem_rolled(Series::lu);
  return block;
}
Block fem_chs_hf() {
  static const Block block = fem_rolled(Series::chs_hf);
  return block;
}
Block fem_chs_cf() {
  static const Block block = fem_rolled(Series::chs_cf);
  return block;
}
Block fem_shs_hf() {
  static const Block block = fem_rolled(Series::shs_hf);
  return block;
}
Block fem_shs_cf() {
  static const Block block = fem_rolled(Series::shs_cf);
  return block;
}
Block fem_rhs_hf() {
  static const Block block = fem_rolled(Series::rhs_hf);
  return block;
}
Block fem_rhs_cf() {
  static const Block block = fem_rolled(Series::rhs_cf);
  return block;
}

// ---------------------------------------------------------------------------
// Stresses under internal forces

StressSection stress_section_of(const Region& region, bool shear, double poisson, double tolerance) {
  StressSectionOutcome outcome = stress_section(region, shear, poisson, tolerance);
  if (!outcome.section) throw std::runtime_error("no section: " + outcome.problem->message);
  return std::move(*outcome.section);
}
Stresses stresses_of(const StressSection& section, const InternalForces& forces,
                     const std::vector<SectionPoint>& at = {}) {
  StressOutcome outcome = section.stresses(forces, at);
  if (!outcome.stresses) throw std::runtime_error("no stresses: " + outcome.problem->message);
  return std::move(*outcome.stresses);
}
Region shape_outline(std::string_view shape, std::initializer_list<float> dimensions) {
  return shape_region(table_shape(shape), std::vector<float>(dimensions)).region.value();
}
// The normal stress is exact from the properties: korvan's rounding to
// single precision and the double sums' on the way.
constexpr double normal_margin = 4 * u;

// The rectangle 100 x 200: N / A, and M / W at the furthest fibre.
Block stress_rectangle() {
  static const Block block = [] {
    const StressSection section = stress_section_of(shape_outline("rechteck", {100, 200}), false, 0.3, 1e-5);
    const double w_y = 100.0 * 200 * 200 / 6, w_z = 200.0 * 100 * 100 / 6;
    const auto peak = [&](const InternalForces& f) { return static_cast<float>(stresses_of(section, f).sigma_max.value); };
    return Block{"rechteck b = 100, h = 200: normal stress, N / A and M / W",
                 {{"sigma N", peak({.N = 2e4}), 2e4 / (100.0 * 200), 0, normal_margin, "N = 2e4 N"},
                  {"sigma M_y", peak({.M_y = 1e8}), 1e8 / w_y, 0, normal_margin, "M_y = 1e8 N*mm, at the top"},
                  {"sigma M_z", peak({.M_z = 1e8}), 1e8 / w_z, 0, normal_margin, "M_z = 1e8 N*mm, at the right"}}};
  }();
  return block;
}

// The circle d = 100: the diagonal moment's peak on the arc, exactly; the
// torsion stress 16 M_x / (pi d^3) and the shear stress at the centre,
// (3 + 2 nu) / (2 (1 + nu)) V / A, by finite elements.
Block stress_circle() {
  static const Block block = [] {
    const double d = 100, area = pi * d * d / 4;
    const StressSection section = stress_section_of(shape_outline("kreis", {100}), true, 0.3, 1e-5);
    const double moment = 1e7 * std::sqrt(2.0);
    const float diagonal = static_cast<float>(stresses_of(section, {.M_y = 1e7, .M_z = 1e7}).sigma_max.value);
    const float torsion = static_cast<float>(stresses_of(section, {.M_x = 1e6}).tau_max.value);
    const float centre =
        static_cast<float>(stresses_of(section, {.V_y = 1e4}, {{d / 2, d / 2}}).points.front().tau_y);
    const std::string mesh = std::to_string(section.torsion()->elements) + " triangles";
    return Block{"kreis d = 100: stresses, M / W on the arc, torsion and flexure by finite elements",
                 {{"sigma M", diagonal, moment * 32 / (pi * d * d * d), 0, normal_margin, "M_y = M_z, at 45 deg"},
                  {"tau M_x", torsion, 16e6 / (pi * d * d * d), 0, 1e-3, "16 M_x / (pi d^3), " + mesh},
                  {"tau V", centre, (3 + 2 * 0.3) / (2 * 1.3) * 1e4 / area, 0, 2e-3,
                   "elasticity, nu = 0.3, the centre"}}};
  }();
  return block;
}

// The L 10 x 100 with a leg 50 x 10 under M_y alone: the plane
// M_y (I_z z - I_yz y) / (I_y I_z - I_yz^2) of its properties summed from
// its two rectangles; its peaks at corners, the bottom corners unequal (the
// neutral axis is not horizontal).
Block stress_unequal_l() {
  static const Block block = [] {
    struct Part {
      double y0, z0, y1, z1;
    };
    const Part parts[] = {{0, 0, 10, 100}, {10, 0, 60, 10}};
    double a = 0, sy = 0, sz = 0;
    for (const Part& p : parts) {
      const double area = (p.y1 - p.y0) * (p.z1 - p.z0);
      a += area;
      sy += area * (p.y0 + p.y1) / 2;
      sz += area * (p.z0 + p.z1) / 2;
    }
    const double ys = sy / a, zs = sz / a;
    double iy = 0, iz = 0, iyz = 0;
    for (const Part& p : parts) {
      const double w = p.y1 - p.y0, h = p.z1 - p.z0;
      const double dy = (p.y0 + p.y1) / 2 - ys, dz = (p.z0 + p.z1) / 2 - zs;
      iy += w * h * h * h / 12 + w * h * dz * dz;
      iz += h * w * w * w / 12 + w * h * dy * dy;
      iyz += w * h * dy * dz;
    }
    const double m = 1e6;
    const auto sigma = [&](double y, double z) {
      return m * (iz * (z - zs) - iyz * (y - ys)) / (iy * iz - iyz * iyz);
    };
    const StressSection section = stress_section_of(shape_outline("l-profil", {10, 50, 100, 10}), false, 0.3, 1e-5);
    const Stresses s = stresses_of(section, {.M_y = m}, {{0, 0}, {60, 0}});
    // The peaks of the plane over the outline's corners.
    const SectionPoint corners[] = {{0, 0}, {60, 0}, {60, 10}, {10, 10}, {10, 100}, {0, 100}};
    SectionPoint high = corners[0], low = corners[0];
    for (const SectionPoint& c : corners) {
      if (sigma(c.y, c.z) > sigma(high.y, high.z)) high = c;
      if (sigma(c.y, c.z) < sigma(low.y, low.z)) low = c;
    }
    const auto corner = [](SectionPoint c) {
      return "the corner (" + std::to_string(static_cast<int>(c.y)) + ", " + std::to_string(static_cast<int>(c.z)) +
             ")";
    };
    return Block{"l-profil B = 10, b = 50, H = 100, h = 10 under M_y alone: normal stress, sums of rectangles",
                 {{"sigma_max", static_cast<float>(s.sigma_max.value), sigma(high.y, high.z), 0, normal_margin,
                   corner(high)},
                  {"sigma_min", static_cast<float>(s.sigma_min.value), sigma(low.y, low.z), 0, normal_margin,
                   corner(low)},
                  {"sig 0,0", static_cast<float>(s.points[0].sigma), sigma(0, 0), 0, normal_margin,
                   "tilted neutral axis"},
                  {"sig 60,0", static_cast<float>(s.points[1].sigma), sigma(60, 0), 0, normal_margin,
                   "tilted neutral axis"}}};
  }();
  return block;
}

// The rectangle 30 x 60 at nu = 0: the flexure's exact parabola, 1.5 V / A
// at the neutral axis, and A_s = 5/6 A.
Block stress_flexure_rectangle() {
  static const Block block = [] {
    const double area = 30.0 * 60;
    const StressSection section = stress_section_of(shape_outline("rechteck", {30, 60}), true, 0, 1e-5);
    const Stresses s = stresses_of(section, {.V_z = 1e4}, {{7.5, 45}});
    return Block{"rechteck b = 30, h = 60, nu = 0: flexure by finite elements, beam theory",
                 {{"tau_max", static_cast<float>(s.tau_max.value), 1.5 * 1e4 / area, 0, 1e-5, "1.5 V / A"},
                  {"tau z=45", static_cast<float>(s.points[0].tau_z), 1.5 * 1e4 / area * 0.75, 0, 1e-5,
                   "1.5 V / A (1 - (2z/h)^2)"},
                  {"A_s_y", static_cast<float>(section.shear_areas()->A_s_y), 5 * area / 6, 0, 1e-5, "5/6 A"},
                  {"A_s_z", static_cast<float>(section.shear_areas()->A_s_z), 5 * area / 6, 0, 1e-5, "5/6 A"}}};
  }();
  return block;
}

// A thin I 200 x 100 of walls t = 5 (tests/support/thin_walled_sections.hpp):
// the web's shear stress at the neutral axis against V S / (I t), held to
// the thin-walled theory's error.
Block stress_thin_i() {
  static const Block block = [] {
    const double h = 200, b = 100, t = 5, v = 1e5;
    const thin_walled::ThinCase i = thin_walled::thin_i(h, b, t);
    const StressSection section = stress_section_of(i.region, true, 0.3, 1e-5);
    const double half = (h + t) / 2;
    const double s_first = b * t * (half - t / 2) + t * (half - t) * (half - t) / 2;
    const Stresses s = stresses_of(section, {.V_z = v}, {{b / 2, half}});
    return Block{"thin-walled I 200 x 100, t = 5: the web's shear stress by finite elements, V S / (I t)",
                 {{"tau web", static_cast<float>(s.points[0].tau_z), v * s_first / (section.properties().I_y * t), 0,
                   5e-3, "thin walls, nu = 0.3"}}};
  }();
  return block;
}

// ---------------------------------------------------------------------------
// The table

struct BlockCase {
  const char* name;
  Block (*build)();
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

// In the order of the table of shapes.
const BlockCase blocks[] = {
    {"Circle", circle},
    {"Tube", tube},
    {"Rectangle", rectangle},
    {"Box", box},
    {"Triangle", triangle},
    {"Trapezoid", trapezoid},
    {"LProfile", l_profile},
    {"UProfile", u_profile},
    {"TProfile", t_profile},
    {"IProfile", i_profile},
    {"CrossProfile", cross_profile},
    {"Ipe200", ipe_200_bending},
    {"Heb200", heb_200_bending},
    {"TorsionL", torsion_l},
    {"TorsionU", torsion_u},
    {"TorsionT", torsion_t},
    {"TorsionIpe200", ipe_200_torsion},
    {"TorsionIpbHeb200", heb_200_torsion},
    {"TorsionCross", torsion_cross},
    {"CircleProperties", circle_properties},
    {"TubeProperties", tube_properties},
    {"RectangleProperties", rectangle_properties},
    {"BoxProperties", box_properties},
    {"TriangleProperties", triangle_properties},
    {"LProperties", l_properties},
    {"UProperties", u_properties},
    {"TProperties", t_properties},
    {"IProperties", i_properties},
    {"CrossProperties", cross_properties},
    {"UnequalLPrincipalAxes", unequal_l_principal_axes},
    {"PublishedRectangle", published_rectangle},
    {"PublishedI", published_i},
    {"PublishedChannel", published_channel},
    {"PublishedAngle", published_angle},
    {"RolledIpe", ipe_tables},
    {"RolledHea", hea_tables},
    {"RolledHeb", heb_tables},
    {"RolledHem", hem_tables},
    {"RolledUpn", upn_tables},
    {"RolledAngles", angle_tables},
    {"RolledIpn", ipn_tables},
    {"RolledUpe", upe_tables},
    {"RolledHeaa", heaa_tables},
    {"RolledUnequalAngles", unequal_angle_tables},
    {"HollowChsHf", chs_hf_tables},
    {"HollowChsCf", chs_cf_tables},
    {"HollowShsHf", shs_hf_tables},
    {"HollowShsCf", shs_cf_tables},
    {"HollowRhsHf", rhs_hf_tables},
    {"HollowRhsCf", rhs_cf_tables},
    {"TorsionFemRectangle", fem_rectangle},
    {"TorsionFemCircle", fem_circle},
    {"TorsionFemTube", fem_tube},
    {"TorsionFemPublishedRectangle", fem_published_rectangle},
    {"TorsionFemThinWalled", fem_thin_walled},
    {"TorsionFemIpe", fem_ipe},
    {"TorsionFemHea", fem_hea},
    {"TorsionFemHeb", fem_heb},
    {"TorsionFemHem", fem_hem},
    {"TorsionFemUpn", fem_upn},
    {"TorsionFemIpn", fem_ipn},
    {"TorsionFemUpe", fem_upe},
    {"TorsionFemHeaa", fem_heaa},
    {"TorsionFemUnequalAngles", fem_lu},
    {"TorsionFemChsHf", fem_chs_hf},
    {"TorsionFemChsCf", fem_chs_cf},
    {"TorsionFemShsHf", fem_shs_hf},
    {"TorsionFemShsCf", fem_shs_cf},
    {"TorsionFemRhsHf", fem_rhs_hf},
    {"TorsionFemRhsCf", fem_rhs_cf},
    {"StressRectangle", stress_rectangle},
    {"StressCircle", stress_circle},
    {"StressUnequalL", stress_unequal_l},
    {"StressFlexureRectangle", stress_flexure_rectangle},
    {"StressThinI", stress_thin_i},
};

class Validation : public ::testing::TestWithParam<BlockCase> {};

// korvan / reference must be 1 + expected, to within the margin relative to it.
TEST_P(Validation, EveryRowShowsItsStatedDifference) {
  const Block block = GetParam().build();
  for (const Row& r : block.rows) {
    const double ratio = static_cast<double>(r.korvan) / r.reference;
    EXPECT_LE(std::abs(ratio / (1 + r.expected) - 1), r.margin)
        << block.heading << ": " << r.quantity << " (" << r.reason << "), difference " << ratio - 1
        << ", expected " << r.expected;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryShape, Validation, ::testing::ValuesIn(blocks), testing::CaseName());

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// The relative difference in per cent, four decimals, with its sign.
std::string percent(double difference) {
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, difference * 100, std::chars_format::fixed, 4);
  std::string text(buffer, r.ptr);
  if (text == "-0.0000") text = "0.0000";
  if (text[0] != '-' && text != "0.0000") text.insert(0, "+");
  if (text.size() < 8) text.insert(0, 8 - text.size(), ' ');
  return text + " %";
}

// The table as README.md and the manual show it: a heading line per block,
// then one line per row.
std::string validation_table() {
  std::string text = padded("  result", 11) + "  KORVAN      reference   difference  reason\n";
  for (const BlockCase& c : blocks) {
    const Block block = c.build();
    text += block.heading + "\n";
    for (const Row& r : block.rows) {
      text += "  " + padded(r.quantity, 9) + "  " + format_e4(static_cast<double>(r.korvan)) + "  " +
              format_e4(r.reference) + "  " + percent(r.korvan / r.reference - 1) + "  " + r.reason + "\n";
    }
  }
  return text;
}

std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(ValidationTable, TheReadmeShowsIt) {
  const std::string readme = file_text(source_dir / "README.md");
  ASSERT_FALSE(readme.empty()) << source_dir / "README.md";
  EXPECT_NE(readme.find("```text\n" + validation_table() + "```\n"), std::string::npos)
      << "README.md should show the validation table as\n" << validation_table();
}

// The manual writes a minus as "\-" and holds the table in an example block.
TEST(ValidationTable, TheManualShowsIt) {
  std::string manual = file_text(source_dir / "doc" / "korvan.1.in");
  ASSERT_FALSE(manual.empty()) << source_dir / "doc" / "korvan.1.in";
  for (std::size_t at = manual.find("\\-"); at != std::string::npos; at = manual.find("\\-", at)) {
    manual.erase(at, 1);
  }
  EXPECT_NE(manual.find(".EX\n" + validation_table() + ".EE\n"), std::string::npos)
      << "the manual should show the validation table as\n" << validation_table();
}

}  // namespace
}  // namespace korvan
