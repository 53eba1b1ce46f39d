// Evaluation: a formula's values in every row of the truth table, and the second item, which holds
// them against the jury's table or the reference formula's values.
#pragma once

#include <bitset>

#include "statements.h"
#include "tree.h"

namespace formulacheck {

inline constexpr int MaxRows = 1 << MaxStatements;

// A formula's value in each of the 1,024 rows of the truth table: bit k is its value when statement
// j is true exactly where bit j - 1 of k is 1. Rows from 2^n on are not compared.
using TruthColumn = std::bitset<MaxRows>;

// The value of the tree under node in every row, node being a node of a parse that completed. A
// nil node, an op code that no node may hold, or a leaf that names no statement ends the check as
// a failure ("Ошибка в процедуре calcTree"). No depth touches the machine stack.
TruthColumn calcTree(const FormulaNode* node);

// The second item: parses the formula into FormulaRoot (FormulaFile on the formula line, its first
// token in Token, its count set to zero here) and compares its values with the 2^n integers that follow in AnswerFile, row by
// row, stopping at the first difference. A failed parse skips the rest of AnswerFile's line.
bool CheckTruthTable();

// The second item against the values of the jury's formula: parses the output's formula as
// CheckTruthTable does and compares its values in the rows below 2^n.
bool CheckTruthTable(const TruthColumn& jury);

// The values of a reference output's formula: AnswerFile at the start of its formula line, which
// is parsed by the parser the output's formula goes through and evaluated by calcTree. A formula
// that does not parse to its line's end ends the check as a failure naming AnswerFile. Remark is
// left as it was.
TruthColumn ReferenceValues();

}  // namespace formulacheck
