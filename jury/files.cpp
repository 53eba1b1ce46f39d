// The files a jury tool writes: a test's files written all or none, each file on disk made whole
// under a name of its own beside its target and then put in its place, what is written in place
// written last; and the names of files as messages show them.
#include <functional>
#include <new>

#include "jury.h"

namespace jury {

using namespace checklib;
using platform::TargetKind;
using platform::WriteTarget;

namespace {

std::string NotWritten(const std::string& name) {
  return std::string(Cp866<"Невозможно записать файл ">) + ShownName(name);
}

// A file of the test on its way to its target.
struct Placing {
  const TestFile* File = nullptr;
  WriteTarget Target;
  std::string Bytes;  // what is written
  std::string Made;   // the new file beside the target, until it is put in place
  std::string Aside;  // the target's old file, until the test is complete
  bool Placed = false;
  bool Begun = false;  // written in place, at least in part
  bool AsideLeft = false;  // Aside could not be removed when the test was taken back
};

// A new file beside the path, under a name of its own, holding the bytes; "" when it cannot be
// made.
std::string MakeFileBeside(const std::string& path, std::string_view bytes) {
  std::string name;
  int file = platform::CreateBeside(path, name);
  if (file == platform::NoFile) return "";
  bool ok = platform::WriteAll(file, bytes);
  ok = platform::CloseFile(file) && ok;
  if (ok) return name;
  platform::RemoveFile(name);
  return "";
}

bool Replaced(const Placing& p) {
  return p.Target.Kind == TargetKind::Regular || p.Target.Kind == TargetKind::Missing;
}

// Why the targets cannot be written at all: one that is a folder or leads nowhere, one that is
// the same file as another or as a file read; "" when none.
std::string TargetProblem(const std::vector<Placing>& plan, const std::vector<std::string>& reads) {
  for (const Placing& p : plan)
    if (p.Target.Kind == TargetKind::Unwritable) return NotWritten(p.File->Name);
  for (std::size_t i = 0; i < plan.size(); ++i) {
    auto sameAs = [&](const std::string& other) {
      return std::string(Cp866<"Нельзя записать файл ">) + ShownName(plan[i].File->Name) +
             std::string(Cp866<": это тот же файл, что и ">) + ShownName(other);
    };
    for (std::size_t j = 0; j < i; ++j)
      if (plan[i].Target.Identity == plan[j].Target.Identity) return sameAs(plan[j].File->Name);
    for (const std::string& read : reads)
      if (plan[i].Target.Identity == platform::IdentityOf(read)) return sameAs(read);
  }
  return "";
}

// Undoes what was done: the new files removed, the old ones back in their places. Asks for no
// memory on POSIX, so that it works when memory has run out.
void TakeBack(std::vector<Placing>& plan) {
  for (Placing& p : plan) {
    if (!p.Made.empty()) platform::RemoveFile(p.Made);
    if (!p.Aside.empty()) {
      // The old file still stands at the target too when the new one never took its place.
      if (platform::IdentityOf(p.Aside) == platform::IdentityOf(p.Target.Path))
        p.AsideLeft = !platform::RemoveFile(p.Aside);
      else
        platform::ReplaceFile(p.Aside, p.Target.Path);
    } else if (p.Placed) {
      platform::RemoveFile(p.Target.Path);  // nothing stood there before
    }
  }
}

// The message of a failure at the file after TakeBack: NotWritten, and each second name of an old
// file that could not be removed (a folder where only a file's owner may remove it, such as a
// sticky one, refuses that), so that nothing is left beside a target unsaid.
std::string NotWrittenAfterTakeBack(const Placing& failed, const std::vector<Placing>& plan) {
  std::string message = NotWritten(failed.File->Name);
  for (const Placing& p : plan)
    if (p.AsideLeft)
      message += std::string(Cp866<"; рядом с ним остался файл ">) + ShownName(p.Aside) +
                 std::string(Cp866<", второе имя прежнего файла ">) + ShownName(p.Target.Path) +
                 std::string(Cp866<": в этой папке удалить его нет права">);
  return message;
}

// The message of a failure at the file, after which what was replaced has been put back.
std::string FailureAt(const Placing& failed, const std::vector<Placing>& plan) {
  std::string message = NotWrittenAfterTakeBack(failed, plan);
  std::string begun;
  for (const Placing& p : plan)
    if (p.Begun) begun += (begun.empty() ? "" : ", ") + ShownName(p.File->Name);
  if (!begun.empty())
    message += std::string(Cp866<"; прежние файлы возвращены на место, но уже записанное в ">) +
               begun + std::string(Cp866<" не отменить">);
  return message;
}

// Makes the new files, puts them in place, then writes the rest in place; "" when all is done.
// On a failure everything is taken back but what was written in place.
std::string Put(std::vector<Placing>& plan) {
  for (Placing& p : plan) {
    if (!Replaced(p)) continue;
    p.Made = MakeFileBeside(p.Target.Path, p.Bytes);
    if (p.Made.empty() ||
        (p.Target.Kind == TargetKind::Regular && !platform::KeepAside(p.Target.Path, p.Aside))) {
      p.Aside.clear();
      TakeBack(plan);
      return NotWrittenAfterTakeBack(p, plan);
    }
  }
  for (Placing& p : plan) {
    if (!Replaced(p)) continue;
    if (!platform::ReplaceFile(p.Made, p.Target.Path)) {
      TakeBack(plan);
      return FailureAt(p, plan);
    }
    p.Made.clear();
    p.Placed = true;
  }
  for (Placing& p : plan) {
    if (Replaced(p)) continue;
    int file = platform::OpenInPlace(p.Target.Path);
    p.Begun = file != platform::NoFile;
    bool ok = p.Begun && platform::WriteAll(file, p.Bytes);
    if (p.Begun) ok = platform::CloseFile(file) && ok;
    if (!ok) {
      TakeBack(plan);
      return FailureAt(p, plan);
    }
  }
  for (Placing& p : plan)
    if (!p.Aside.empty()) platform::RemoveFile(p.Aside);
  return "";
}

// Runs the work with an allocation that cannot be met thrown instead of ending the run, so that
// undo can take back what the work has made (files beside targets); then the memory policy ends
// the run as it would have (checklib::InstallMemoryPolicy). Returns what the work returns.
std::string UndoneOnLackOfMemory(const std::function<std::string()>& work,
                                 const std::function<void()>& undo) {
  std::new_handler policy = std::set_new_handler(nullptr);
  std::string result;
  try {
    result = work();
  } catch (const std::bad_alloc&) {
    undo();
    std::set_new_handler(policy);
    if (policy != nullptr) policy();
    throw;
  }
  std::set_new_handler(policy);
  return result;
}

}  // namespace

std::string ShownName(const std::string& path) { return platform::NameInCp866(path); }

std::string WriteTestFiles(const std::vector<TestFile>& files,
                           const std::vector<std::string>& reads) {
  std::vector<Placing> plan(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    plan[i].File = &files[i];
    plan[i].Target = platform::ExamineTarget(files[i].Name);
    plan[i].Bytes = WrittenText(files[i].Text);
  }
  std::string problem = TargetProblem(plan, reads);
  if (!problem.empty()) return problem;
  return UndoneOnLackOfMemory([&plan] { return Put(plan); }, [&plan] { TakeBack(plan); });
}

}  // namespace jury
