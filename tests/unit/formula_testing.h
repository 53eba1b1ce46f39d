// What formulacheck's unit tests share: the output read from a real file through OutputFile, a
// statement table set by hand, parsing as the main sequence does, and trees and tokens as text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "deathtest.h"
#include "formulacheck/formula.h"
#include "tempfiles.h"

namespace formulatest {

using namespace checklib;
using namespace formulacheck;

class Formula : public TempFiles {
 protected:
  // OutputFile on the bytes, its count at zero, and a fresh token stream.
  void Output(std::string_view bytes) {
    OutputFile.CloseCheckFile();
    OutputFile.OpenCheckFile(Make(bytes), RoleOutput, TextEncoding::Cp866);
    OutputFile.Consumed = 0;
    Token = TokAnd;
    Remark.Clear();
  }

  // The letters name statements 1, 2, ... in this order, with the given wordings; the statements
  // of an earlier definition are freed.
  static void Define(std::string_view letters, const std::vector<std::string_view>& wordings = {}) {
    LetterDefined.fill(false);
    LetterIndex.fill(0);
    for (ShortString*& s : Statements) {
      delete s;
      s = nullptr;
    }
    for (std::size_t i = 0; i < letters.size(); ++i) {
      LetterDefined[static_cast<std::size_t>(letters[i] - 'A')] = true;
      LetterIndex[static_cast<std::size_t>(letters[i] - 'A')] = static_cast<std::int16_t>(i + 1);
      Statements[i + 1] = new ShortString(i < wordings.size() ? wordings[i] : "");
    }
    StatementCount = static_cast<std::int16_t>(letters.size());
  }

  // Parses the line as the main sequence does: the first token, then the whole formula. Unlimited:
  // the length limit is far away.
  FormulaNode* Parse(std::string_view line, bool unlimited = false) {
    Output(line);
    if (unlimited) OutputFile.Consumed = -(std::int64_t{1} << 40);
    StartLexing(OutputFile);
    return ParseEquiv();
  }
};

// What is left of the output, to its end.
inline std::string Rest() {
  std::string rest;
  while (!OutputFile.AtEnd()) rest += OutputFile.NextChar();
  return rest;
}

inline std::string Render(const FormulaNode* node) {
  if (node == nullptr) return "?";
  if (node->Op == TokVar) return std::string(node->Negated ? "!" : "") + static_cast<char>(node->Letter);
  static const char* const symbols[] = {"&", "|", "=>", "<=>"};
  std::string text(1, '(');
  text += Render(LeftOperand(*node));
  text += symbols[node->Op];
  text += Render(RightOperand(*node));
  return text += ')';
}

}  // namespace formulatest
