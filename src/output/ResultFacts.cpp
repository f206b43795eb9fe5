/*
 * Holds one map of facts by procedure code, made on first use; registering fills it and the
 * lookups read it in place, so a pointer from ResultOf ends with ForgetResults.
 */
#include "output/ResultFacts.h"

#include "output/ExploreStore.h"

namespace Explore {

namespace {

std::map<double, ResultFacts>& Registered() {
  static std::map<double, ResultFacts> registered;
  return registered;
}

// The stores of codes that name none; a map keeps each in place.
std::map<double, Store>& OwnStores() {
  static std::map<double, Store> stores;
  return stores;
}

}  // namespace

void ForgetResults() { Registered().clear(); }

void RegisterResult(double code, const ResultFacts& facts) {
  ResultFacts s = facts;
  // The first registration makes the store; a later one finds the same store again.
  if (!s.store && s.keep != Keep::Nothing) s.store = &OwnStores()[code];
  Registered()[code] = s;
}

const ResultFacts* ResultOf(double code) {
  const auto& registered = Registered();
  const auto it = registered.find(code);
  return it == registered.end() ? nullptr : &it->second;
}

const std::map<double, ResultFacts>& Results() { return Registered(); }

}  // namespace Explore
