// A case judged again with a reference output as its answer: the reference is made by the jury
// tool from the case's own jury data, and the checker, called with --answer=reference, must give
// the same verdict, comment and exit code.
#pragma once

#include <optional>
#include <string>

#include "harness.h"

namespace e2e {

// The factor case with its answer file replaced by a reference output of the same count and
// product: the first solutions of factorjury solve on the case's input, as many as the count.
// nullopt, with the reason, when the case's answer holds data no reference gives.
std::optional<Case> FactorWithReference(const Case& c, std::string& reason);

// The formula case with its answer file replaced by formulajury's reference output for a formula
// of the answer's truth table (its disjunctive normal form over the input's statement letters) and
// its short answer; formulajury's answer file must equal the case's byte for byte. nullopt, with
// the reason, when it does not or cannot.
std::optional<Case> FormulaWithReference(const Case& c, std::string& reason);

}  // namespace e2e

// Declares the suite that judges each case of a table with a reference output as the answer;
// Make is FactorWithReference or FormulaWithReference.
#define E2E_REFERENCE_TABLE(Suite, Table, Make)                                         \
  class Suite : public testing::TestWithParam<e2e::Case> {};                          \
  TEST_P(Suite, Runs) {                                                                \
    std::string reason;                                                                \
    std::optional<e2e::Case> judged = e2e::Make(GetParam(), reason);                  \
    if (!judged) GTEST_SKIP() << reason;                                               \
    std::string report = e2e::RunCase(*judged);                                        \
    if (report.starts_with(e2e::Skipped)) GTEST_SKIP() << report.substr(e2e::Skipped.size()); \
    EXPECT_EQ(report, "");                                                             \
  }                                                                                    \
  INSTANTIATE_TEST_SUITE_P(Cases, Suite, testing::ValuesIn(Table),                     \
                           [](const testing::TestParamInfo<e2e::Case>& row) {          \
                             return e2e::TestName(row.param.Name);                     \
                           })
