// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The stresses' benchmark on an IPE 200 with its four root fillets (built
// here from its dimensions):
//
//   stress_bench [RUNS]    (default 20)
//
// - the stresses with shear forces (the torsion's mesh, its factorisation
//   kept, and the flexure functions) against region_torsion alone: target
//   at most 1.5 times;
// - the stresses of N, M_y and M_z alone (nothing meshed) against the
//   properties, each as the clients ask for it (korvan/evaluation.hpp's
//   evaluate() of the region, its check included): target at most 2 times;
// - 10 000 load cases on one section made ready once (one mesh).
// The medians in milliseconds over the runs.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <random>
#include <vector>

#include "korvan/evaluation.hpp"
#include "korvan/region.hpp"
#include "korvan/stress.hpp"
#include "korvan/torsion.hpp"

namespace {

using korvan::Region;
using korvan::Ring;

Region ipe_200() {
  const double h = 200, b = 100, tw = 5.6, tf = 8.5, r = 12;
  const double fillet = -std::tan(std::numbers::pi / 8);
  const double left = b / 2 - tw / 2, right = b / 2 + tw / 2;
  Ring ring = {{{0, 0}, 0},
               {{b, 0}, 0},
               {{b, tf}, 0},
               {{right + r, tf}, fillet},
               {{right, tf + r}, 0},
               {{right, h - tf - r}, fillet},
               {{right + r, h - tf}, 0},
               {{b, h - tf}, 0},
               {{b, h}, 0},
               {{0, h}, 0},
               {{0, h - tf}, 0},
               {{left - r, h - tf}, fillet},
               {{left, h - tf - r}, 0},
               {{left, tf + r}, fillet},
               {{left - r, tf}, 0},
               {{0, tf}, 0}};
  return Region{{ring}, {}};
}

template <class F>
double median_ms(int runs, F f) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    f();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

volatile double sink = 0;

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  const Region ipe = ipe_200();

  const double torsion = median_ms(runs, [&] { sink = korvan::region_torsion(ipe).properties->J; });
  const double shear = median_ms(runs, [&] {
    sink = korvan::region_stresses(ipe, {.V_z = 5e4, .M_x = 1e5}).stresses->tau_max.value;
  });
  std::printf("IPE 200 with fillets: region_torsion %.2f ms, stresses with V_z and M_x %.2f ms: %.2f times\n",
              torsion, shear, shear / torsion);

  const int many = runs * 100;
  static const korvan::CallerWords words{"--no-check", "--torsion", "--density", "--mesh-tolerance", "catalogue",
                                         {},           nullptr};
  korvan::EvaluationRequest request;
  request.region = &ipe;
  request.words = &words;
  request.answers = korvan::Answers{false, true, false, false};
  const double properties = median_ms(many, [&] { sink = korvan::evaluate(request).evaluation->properties->A; });
  request.answers = korvan::Answers{false, false, false, false};
  request.stresses = korvan::StressRequest{{.N = 1e5, .M_y = 2e7, .M_z = 1e6}, {}, nullptr};
  const double normal =
      median_ms(many, [&] { sink = korvan::evaluate(request).evaluation->stresses->sigma_max.value; });
  std::printf("IPE 200 with fillets, evaluated: properties %.4f ms, stresses of N, M_y, M_z %.4f ms: %.2f times\n",
              properties, normal, normal / properties);

  const korvan::StressSection section = *korvan::stress_section(ipe, true).section;
  std::mt19937 random(1);
  std::uniform_real_distribution<double> force(-1e5, 1e5);
  std::vector<korvan::InternalForces> cases(10000);
  for (korvan::InternalForces& f : cases) f = {force(random), force(random) / 2, force(random) / 2, force(random),
                                               force(random) * 300, force(random) * 30};
  const double batch = median_ms(std::max(1, runs / 10), [&] {
    for (const korvan::InternalForces& f : cases) sink = section.stresses(f).stresses->sigma_v_max.value;
  });
  std::printf("10 000 load cases on one section made ready once (%zu elements): %.1f ms, %.3f ms a case\n",
              section.torsion()->elements, batch, batch / 10000);
  return 0;
}
