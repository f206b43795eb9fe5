#include "calculators/StandardiseCalc.h"

#include <cmath>
#include <string>

#include "model/Text.h"
#include "model/Tools1Format.h"

namespace calc {

StandardRates DirectStandardRates(const std::vector<StandardGroup>& rows, char decimalSep) {
  StandardRates r;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const StandardGroup& g = rows[k];
    if (g.name.empty()) continue;
    if (!g.included) {
      r.excluded.push_back(k);
      continue;
    }
    const std::string group = "group \"" + Text::Trim(g.name) + "\"";
    const Entry s = ReadEntry(g.standardPopulation, decimalSep, false);
    const Entry d = ReadEntry(g.deaths, decimalSep, true);
    const Entry p = ReadEntry(g.population, decimalSep, true);
    if (s.state != Entry::Ok) r.problem = "The standard population of " + group + " " + EntryProblem(s, false) + ".";
    else if (s.value > kMostCount)
      r.problem = "The standard population of " + group + " " + EntryProblem({Entry::TooLarge, s.value}, false) + ".";
    else if (d.state != Entry::Ok) r.problem = "The deaths or cases of " + group + " " + EntryProblem(d, true) + ".";
    else if (p.state != Entry::Ok) r.problem = "The population of " + group + " " + EntryProblem(p, true) + ".";
    else if (p.value == 0) r.problem = "The population of " + group + " is 0: a group needs people to have a rate.";
    if (!r.problem.empty()) return r;
    const double rate = d.value / p.value * 100000;
    r.groups.push_back({k, s.value, d.value, p.value, rate, rate * s.value});
    r.standardPopulation += s.value;
    r.deaths += d.value;
    r.population += p.value;
    r.sumOfRates += rate;
    r.sumStandardised += rate * s.value;
  }
  if (!(r.standardPopulation > 0)) r.problem = "The standard population must be greater than zero.";
  else if (!(r.deaths > 0)) r.problem = "The number of deaths/disease must be greater than zero.";
  else if (!(r.population > 0)) r.problem = "The population must be greater than zero.";
  if (!r.problem.empty()) return r;
  r.crude = r.deaths / r.population * 100000;
  r.rate = r.sumStandardised / r.standardPopulation;
  const double se = r.rate / std::pow(r.deaths, 0.5);
  r.lower = r.rate - 1.96 * se;
  r.upper = r.rate + 1.96 * se;
  return r;
}

Outcome DirectStandardisation(const std::vector<StandardGroup>& rows, char decimalSep) {
  const StandardRates r = DirectStandardRates(rows, decimalSep);
  if (!r.problem.empty()) return Refusal(r.problem);
  using Tools1::FormatLabel;
  using Tools1::FormatLabelB4;
  const std::string eol(kEol);
  const char* const kWhole = "#,###,###,###";
  const char* const kTwo = "#,###,###,###.00";
  const auto m = [](double v, const char* mask, double width) { return RightNumber(Tools1::FormatMasked(v, mask), width); };
  const auto line = [&](const std::string& name, double s, double d, double p, double rate, double value) {
    return FormatLabel(name, 12) + m(s, kWhole, 14) + m(d, kWhole, 14) + m(p, kWhole, 14) + m(rate, kTwo, 14) +
           m(value, kTwo, 18) + eol;
  };

  std::string t = "Adjusted Morbidity/Mortality Rate (Direct Standardization)" + eol + std::string(86, '_') + eol + eol + eol;
  t += FormatLabel("Group", 12) + FormatLabelB4("Std Pop", 14) + FormatLabelB4("D+/Deaths", 14) +
       FormatLabelB4("Population", 14) + FormatLabelB4("Group Rate", 14) + FormatLabelB4("Group Std", 17) + eol +
       std::string(86, '-') + eol;
  for (const StandardGroupRate& g : r.groups)
    t += line(rows[g.row].name, g.standardPopulation, g.deaths, g.population, g.rate, g.standardised);
  t += std::string(86, '-') + eol;
  t += line("Total", r.standardPopulation, r.deaths, r.population, r.sumOfRates, r.sumStandardised) + eol + eol;
  if (!r.excluded.empty()) {
    t += "Groups Excluded From Analysis" + eol + std::string(29, '-') + eol;
    for (std::size_t k : r.excluded) t += rows[k].name + eol;
    t += eol + eol;
  }
  t += "Statistics" + eol + std::string(48, '-') + eol;
  t += "Standardized Rate Per 100,000     " + m(r.rate, kTwo, 14) + eol;
  t += "95% CI            Lower Limit     " + m(r.lower, kTwo, 14) + eol;
  t += "                  Upper Limit     " + m(r.upper, kTwo, 14) + eol + eol;
  t += "Unstandardized Rate Per 100,000   " + m(r.crude, kTwo, 14) + eol;

  Outcome o;
  o.title = "Epi- Direct Std Rate";
  o.report = t + eol;
  o.cells = {{5, 7, Tools1::FormatMasked(r.rate, "0.00")},
             {6, 7, Tools1::FormatMasked(r.lower, "0.00")},
             {7, 7, Tools1::FormatMasked(r.upper, "0.00")}};
  return o;
}

}  // namespace calc
