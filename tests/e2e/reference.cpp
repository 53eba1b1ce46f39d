// The reference outputs of factor and formula cases, made by running the jury tools in a folder
// of their own on the case's files.
#include "reference.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

namespace {

// A fresh folder, removed with everything in it when the value goes.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "reference-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::optional<std::string> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The bytes of the case's plain file of that name as the harness writes them.
std::optional<std::string> CaseFile(const Case& c, const std::string& name) {
  for (const File& f : c.Files)
    if (f.Name == name && !f.Directory && f.Made == Node::Plain) return f.Raw ? f.Bytes : ToCp866(f.Bytes);
  return std::nullopt;
}

// The lines of the bytes, each without its line end (CR LF, LF or CR).
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char ch = bytes[i];
    if (ch != '\r' && ch != '\n') {
      line += ch;
      continue;
    }
    if (ch == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    lines.push_back(std::move(line));
    line.clear();
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

// Runs the jury tool in the folder; true when it ends with exit code 0.
bool RunTool(const fs::path& folder, const std::string& tool, const std::string& arguments) {
  std::string command = "cd '" + folder.string() + "' && " + ShellCommand(tool) + " " + arguments +
                        " >tool-output.txt 2>tool-errors.txt";
  return std::system(command.c_str()) == 0;
}

// The case judged with the reference instead of its answer file.
Case WithAnswer(const Case& c, const std::string& reference) {
  Case judged = c;
  judged.Name += " (reference)";
  judged.Args.insert(judged.Args.begin(), "--answer=reference");
  for (File& f : judged.Files)
    if (f.Name == "ans.txt") f = {"ans.txt", reference, true};
  return judged;
}

// A whole decimal integer of at most four digits, with an optional minus.
std::optional<int> SmallInteger(const std::string& text) {
  std::size_t from = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() == from || text.size() - from > 4 ||
      text.find_first_not_of("0123456789", from) != std::string::npos)
    return std::nullopt;
  return std::stoi(text);
}

}  // namespace

std::optional<Case> FactorWithReference(const Case& c, std::string& reason) {
  std::optional<std::string> input = CaseFile(c, "in.txt"), answer = CaseFile(c, "ans.txt");
  if (!input || !answer) {
    reason = "no input or answer file to make a reference from";
    return std::nullopt;
  }
  std::vector<std::string> rows = Lines(*answer);
  std::optional<int> count = rows.size() == 2 ? SmallInteger(rows[0]) : std::nullopt;
  if (!count || *count < 0) {
    reason = "the answer file is no count and product line that a reference gives";
    return std::nullopt;
  }
  ScratchFolder folder;
  WriteBytes(folder.Path() / "in.txt", *input);
  if (!RunTool(folder.Path(), "factorjury", "solve in.txt ans.txt ref.txt")) {
    reason = "factorjury refuses the input";
    return std::nullopt;
  }
  std::vector<std::string> jury = Lines(ReadBytes(folder.Path() / "ans.txt").value_or(""));
  std::vector<std::string> solutions = Lines(ReadBytes(folder.Path() / "ref.txt").value_or(""));
  if (jury.size() != 2 || jury[1] != rows[1] || static_cast<std::size_t>(*count) > solutions.size()) {
    reason = "the input has no " + std::to_string(*count) + " solutions of the product " + rows[1];
    return std::nullopt;
  }
  std::string reference;
  for (int i = 0; i < *count; ++i) reference += solutions[static_cast<std::size_t>(i)] + "\r\n";
  return WithAnswer(c, reference);
}

std::optional<Case> FormulaWithReference(const Case& c, std::string& reason) {
  std::optional<std::string> input = CaseFile(c, "in.txt"), answer = CaseFile(c, "ans.txt");
  if (!input || !answer) {
    reason = "no input or answer file to make a reference from";
    return std::nullopt;
  }
  std::vector<std::string> rows = Lines(*answer);
  const int n = rows.size() >= 3 ? SmallInteger(rows[0]).value_or(0) : 0;
  std::vector<std::string> statements = Lines(*input);
  if (n < 1 || n > 10 || statements.size() < static_cast<std::size_t>(n) + 1) {
    reason = "the answer's n is no statement count of the input";
    return std::nullopt;
  }
  std::string letters;
  for (int j = 1; j <= n; ++j) {
    char letter = statements[static_cast<std::size_t>(j)].empty() ? '\0' : statements[static_cast<std::size_t>(j)][0];
    if (letter < 'A' || letter > 'J' || letters.find(letter) != std::string::npos) {
      reason = "the statements are not named by distinct letters A to J";
      return std::nullopt;
    }
    letters += letter;
  }
  std::vector<bool> values;
  for (std::size_t i = 2; i < rows.size(); ++i) {
    std::istringstream words(rows[i]);
    for (std::string word; words >> word;) values.push_back(word == "1");
  }
  // The disjunctive normal form of the table: a conjunction of every letter, plain or negated, for
  // each true row; a contradiction when none is.
  std::string formula;
  for (std::size_t k = 0; k < values.size() && k < (std::size_t{1} << n); ++k) {
    if (!values[k]) continue;
    if (!formula.empty()) formula += '|';
    for (int j = 0; j < n; ++j) {
      if (j > 0) formula += '&';
      if (((k >> j) & 1) == 0) formula += '!';
      formula += letters[static_cast<std::size_t>(j)];
    }
  }
  if (formula.empty()) formula = std::string(1, letters[0]) + "&!" + letters[0];
  ScratchFolder folder;
  WriteBytes(folder.Path() / "in.txt", *input);
  WriteBytes(folder.Path() / "formula.txt", formula + "\r\n");
  WriteBytes(folder.Path() / "short.txt", rows[1] + "\r\n");
  if (!RunTool(folder.Path(), "formulajury", "in.txt @formula.txt @short.txt ans.txt ref.txt")) {
    reason = "formulajury refuses the test";
    return std::nullopt;
  }
  if (ReadBytes(folder.Path() / "ans.txt") != answer) {
    reason = "formulajury's answer file differs from the case's";
    return std::nullopt;
  }
  return WithAnswer(c, ReadBytes(folder.Path() / "ref.txt").value_or(""));
}

}  // namespace e2e
