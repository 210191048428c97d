// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The lightest rolled section that meets the requirements: every section of
// the series searched, computed once each.
#include <algorithm>
#include <string>

#include "korvan/sizing.hpp"
#include "korvan/number_text.hpp"
#include "shortfall.hpp"

namespace korvan {

namespace {

// rolled_keys, built once from the engine's property keys.
const std::vector<std::string_view>& keys() {
  // The order is a contract: the six dimensions, then the properties in the order of
  // property_infos(), then I_t and I_w. rolled_values pushes its numbers in the same order, so a
  // key's index here is also its value's index; change both together.
  static const std::vector<std::string_view> list = [] {
    std::vector<std::string_view> k = {"h", "b", "tw", "tf", "r", "r2"};
    for (const PropertyInfo& p : property_infos()) k.push_back(p.key);
    k.insert(k.end(), {"I_t", "I_w"});
    return k;
  }();
  return list;
}

std::optional<std::size_t> key_index(std::string_view key) {
  const std::vector<std::string_view>& k = keys();
  const auto it = std::find(k.begin(), k.end(), key);
  if (it == k.end()) return std::nullopt;
  return static_cast<std::size_t>(it - k.begin());
}

std::string key_list() {
  std::string text;
  for (const std::string_view k : keys()) {
    if (!text.empty()) text += ", ";
    text += k;
  }
  return text;
}

std::string series_list(const std::vector<Series>& series) {
  std::string text;
  for (const Series s : series) {
    if (!text.empty()) text += ",";
    text += series_info(s).name;
  }
  return text;
}

SeriesResult failure(SizingStatus status, std::string message) {
  SeriesResult r;
  r.status = status;
  r.message = std::move(message);
  return r;
}

}  // namespace

std::span<const std::string_view> rolled_keys() noexcept { return keys(); }

// Each value is narrowed from double to float, and requirements are later checked against these
// floats. The dimensions, properties and torsion values must be pushed exactly in the order of
// keys().
std::vector<float> rolled_values(const RolledSection& section, double density) {
  const RolledProperties p = rolled_properties(section, density);
  std::vector<float> values;
  values.reserve(keys().size());
  for (const double d : {section.h, section.b, section.tw, section.tf, section.r, section.r2}) {
    values.push_back(static_cast<float>(d));
  }
  for (const PropertyInfo& info : property_infos()) values.push_back(static_cast<float>(p.section.*(info.value)));
  values.push_back(static_cast<float>(p.torsion.I_t));
  values.push_back(static_cast<float>(p.torsion.I_w));
  return values;
}

SeriesResult size_from_series(const SeriesRequest& request) {
  if (request.requirements.empty()) {
    return failure(SizingStatus::no_requirement, "a search of the series needs a requirement");
  }
  // Keys are resolved to indices once, before the search, so the loop over sections does no text
  // comparison and an unknown key ends the call before any section is calculated.
  std::vector<std::size_t> key(request.requirements.size());
  for (std::size_t i = 0; i < request.requirements.size(); ++i) {
    const std::optional<std::size_t> k = key_index(request.requirements[i].key);
    if (!k) {
      SeriesResult r = failure(SizingStatus::unknown_key, "a rolled section has no key '" +
                                                              request.requirements[i].key + "'; its keys: " + key_list());
      r.failing = i;
      return r;
    }
    key[i] = *k;
  }
  std::vector<Series> series = request.series;
  // An empty list of series means the whole catalogue.
  if (series.empty()) {
    for (const SeriesInfo& s : catalogue_series()) series.push_back(s.series);
  }
  // Dereferenced unchecked: G is not among the literal keys, so it has to come from
  // property_infos().
  const std::size_t g = *key_index("G");

  SeriesResult r;
  double best_shortfall = 0;
  for (const Series s : series) {
    for (const RolledSection& section : catalogue(s)) {
      // The match holds the section's address, so what catalogue(s) returns must outlive the
      // result.
      RolledMatch match{&section, rolled_values(section, request.density)};
      ++r.calculations;
      double worst = 0;
      std::size_t failing = 0;
      // A section is judged by its largest miss, not by the sum. For a required 100, a value of 90
      // misses by |ln 0.9| = 0.105 and one of 125 by 0.223; the second would decide. On a tie the
      // earlier requirement is kept.
      for (std::size_t i = 0; i < key.size(); ++i) {
        const double miss = sizing_detail::shortfall(request.requirements[i], match.values[key[i]]);
        if (miss > worst) {
          worst = miss;
          failing = i;
        }
      }
      // Exact comparison works because shortfall returns a literal 0 where a requirement holds; a
      // not-a-number value gives infinity and so never counts as a match.
      if (worst == 0) {
        r.sections.push_back(std::move(match));
      } else if (!r.best || worst < best_shortfall) {
        // best_shortfall starts at 0, which no miss can undercut, so the first failing section is
        // taken because r.best is still empty. Later ones must be strictly better, which keeps the
        // earliest on a tie.
        best_shortfall = worst;
        r.best = std::move(match);
        r.failing = failing;
      }
    }
  }
  const std::string searched = series_list(series);
  if (r.sections.empty()) {
    r.status = SizingStatus::no_answer;
    // With no match, each section searched took the failing branch, so best and failing are set
    // once one section has been searched.
    const Requirement& q = request.requirements[*r.failing];
    r.message = "no section of " + searched + " meets every requirement; the best, " +
                std::string(r.best->section->designation) + ", fails " + requirement_text(q) + " (" + q.key +
                "=" + shortest_text(r.best->values[key[*r.failing]]) + ")";
    return r;
  }
  // Stable: sections of equal G and h stay in the catalogue's order.
  std::stable_sort(r.sections.begin(), r.sections.end(), [g](const RolledMatch& a, const RolledMatch& b) {
    // Weight decides and h only breaks ties: G 22.4 comes before 30.7, and of two sections with
    // 30.7 the one with h 240 comes before h 300.
    if (a.values[g] != b.values[g]) return a.values[g] < b.values[g];
    return a.section->h < b.section->h;
  });
  if (!request.all) r.sections.resize(1);
  r.status = SizingStatus::found;
  // Sections that failed during the search may have filled these two; a found result must not
  // carry them.
  r.best.reset();
  r.failing.reset();
  r.message = std::string(r.sections.front().section->designation) + " is the lightest section of " + searched +
              " that meets every requirement";
  return r;
}

}  // namespace korvan
