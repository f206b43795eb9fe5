#include "output/ResultSpec.h"

#include "output/ExploreStore.h"

namespace Explore {

namespace {

std::map<double, ResultSpec>& Registered() {
  static std::map<double, ResultSpec> specs;
  return specs;
}

// The stores of codes that name none; a map keeps each in place.
std::map<double, Store>& OwnStores() {
  static std::map<double, Store> stores;
  return stores;
}

}  // namespace

void ForgetResults() { Registered().clear(); }

void RegisterResult(double code, const ResultSpec& spec) {
  ResultSpec s = spec;
  if (!s.store && s.keep != Keep::Nothing) s.store = &OwnStores()[code];
  Registered()[code] = s;
}

const ResultSpec* ResultOf(double code) {
  const auto& specs = Registered();
  const auto it = specs.find(code);
  return it == specs.end() ? nullptr : &it->second;
}

const std::map<double, ResultSpec>& Results() { return Registered(); }

}  // namespace Explore
