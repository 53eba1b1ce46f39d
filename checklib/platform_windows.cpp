// The Windows side of the platform layer: files opened by their wide names in binary mode, the
// arguments from the wide command line as UTF-8, delete-on-close temporary files, file identities,
// and a console window's own colours, text and tone.
#include <windows.h>
#undef ReplaceFile  // the system's macro for ReplaceFileW would rename ours
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform.h"
#include "startup.h"

namespace checklib::platform {

namespace {

// A full name that passes this length with its closing zero is opened through its \\?\ form.
constexpr std::size_t ShortPathLimit = MAX_PATH;

std::wstring Widened(std::string_view utf8) {
  if (utf8.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

std::string Narrowed(std::wstring_view wide) {
  if (wide.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                              nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n,
                      nullptr, nullptr);
  return utf8;
}

// The wide name the file calls take: as given, or when its full name reaches the old length
// limit the \\?\ form of that full name, in which the system parses nothing more.
std::wstring SystemName(const std::string& path) {
  std::wstring wide = Widened(path);
  DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);  // with the closing zero
  if (n == 0 || n <= ShortPathLimit) return wide;
  std::wstring full(n, L'\0');
  full.resize(GetFullPathNameW(wide.c_str(), n, full.data(), nullptr));
  if (full.starts_with(L"\\\\?\\") || full.starts_with(L"\\\\.\\")) return full;
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

// A file number over the handle, which it then owns; NoFile for no handle.
int FileOver(HANDLE handle, int mode) {
  if (handle == INVALID_HANDLE_VALUE) return NoFile;
  int file = _open_osfhandle(reinterpret_cast<intptr_t>(handle), mode | _O_BINARY);
  if (file < 0) CloseHandle(handle);
  return file;
}

HANDLE HandleOf(int file) { return reinterpret_cast<HANDLE>(_get_osfhandle(file)); }

bool IsDiskFile(HANDLE handle) { return GetFileType(handle) == FILE_TYPE_DISK; }

bool InputClosed = false;  // set by GuardStandardStreams

bool HasHandle(int file) {
  HANDLE handle = HandleOf(file);
  return handle != INVALID_HANDLE_VALUE && handle != nullptr &&
         reinterpret_cast<intptr_t>(handle) != -2;  // the runtime's mark of a stream it never had
}

// Puts NUL on each of the numbers 0 to 2 that has no handle, opened the other way round (standard
// input for writing, the others for reading), so that every use of it fails as the missing
// stream's would.
void GuardStandardStreams() {
  for (int stream : {StandardInput, StandardOutput, StandardError}) {
    if (HasHandle(stream)) continue;
    InputClosed = InputClosed || stream == StandardInput;
    int guard = _open("NUL", (stream == StandardInput ? _O_WRONLY : _O_RDONLY) | _O_BINARY);
    if (guard >= 0 && guard != stream) {
      _dup2(guard, stream);
      _close(guard);
    }
  }
}

// Whether the full name is in the device namespace (\\.\NUL, \\.\CON, \\.\pipe\x): the
// full names of the device names too. Such a name is never opened to be examined, for opening a
// named pipe would take its one waiting instance.
bool IsDeviceName(const std::wstring& name) {
  DWORD n = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (n == 0) return false;
  std::wstring full(n, L'\0');
  full.resize(GetFullPathNameW(name.c_str(), n, full.data(), nullptr));
  return full.starts_with(L"\\\\.\\");
}

// A device has no file index: its full name, in capitals, tells it.
FileIdentity DeviceIdentity(const std::wstring& name) {
  DWORD n = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  std::wstring full(n, L'\0');
  full.resize(GetFullPathNameW(name.c_str(), n, full.data(), nullptr));
  CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
  return {0, 0, Narrowed(full), true};
}

// A handle that reads only the file's attributes, its links followed unless flags says not.
HANDLE OpenForExamining(const std::wstring& name, DWORD flags) {
  return CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
}

FileIdentity IdentityOfHandle(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &info)) return {};
  return {info.dwVolumeSerialNumber,
          (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow, "", true};
}

// The kind, the final name and the identity of the file open on the handle.
void Examined(HANDLE handle, WriteTarget& target) {
  target.Identity = IdentityOfHandle(handle);
  if (!IsDiskFile(handle)) {
    target.Kind = TargetKind::InPlace;
    return;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return;  // Unwritable, as target came
  target.Kind = TargetKind::Regular;
  DWORD n = GetFinalPathNameByHandleW(handle, nullptr, 0, FILE_NAME_NORMALIZED);
  std::wstring final(n, L'\0');
  final.resize(GetFinalPathNameByHandleW(handle, final.data(), n, FILE_NAME_NORMALIZED));
  if (!final.empty()) target.Path = Narrowed(final);
}

// The layout of a symbolic link's reparse data, which the mingw headers do not give.
struct SymbolicLinkData {
  ULONG Tag;
  USHORT DataLength;
  USHORT Reserved;
  USHORT SubstituteOffset;
  USHORT SubstituteLength;
  USHORT PrintOffset;
  USHORT PrintLength;
  ULONG Flags;
  WCHAR Names[1];
};
constexpr ULONG RelativeLink = 1;

// The name that the symbolic link open on the handle names, and whether it is relative (to the
// folder that holds the link); false when the handle is no symbolic link.
bool LinkText(HANDLE handle, std::string& text, bool& relative) {
  std::vector<unsigned char> data(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
  DWORD size = 0;
  if (!DeviceIoControl(handle, FSCTL_GET_REPARSE_POINT, nullptr, 0, data.data(),
                       static_cast<DWORD>(data.size()), &size, nullptr) ||
      size < sizeof(SymbolicLinkData))
    return false;
  const auto* link = reinterpret_cast<const SymbolicLinkData*>(data.data());
  if (link->Tag != IO_REPARSE_TAG_SYMLINK) return false;
  std::wstring name(link->Names + link->PrintOffset / sizeof(WCHAR), link->PrintLength / sizeof(WCHAR));
  if (name.empty())
    name.assign(link->Names + link->SubstituteOffset / sizeof(WCHAR), link->SubstituteLength / sizeof(WCHAR));
  text = Narrowed(name);
  relative = (link->Flags & RelativeLink) != 0;
  return true;
}

// The console's attributes when the first piece was shown: its background, and the foreground
// that Colour::Normal stands for.
WORD StartingAttributes(HANDLE console) {
  static const WORD attributes = [console] {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(console, &info)) return static_cast<WORD>(Colour::Normal);
    return info.wAttributes;
  }();
  return attributes;
}

}  // namespace

void PrepareProcess(int& argc, char**& argv) {
  GuardStandardStreams();
  // Text mode would end standard input at a byte 26 and put a CR before every LF written.
  for (int file : {StandardInput, StandardOutput, StandardError}) _setmode(file, _O_BINARY);
  // The narrow arguments are in the ANSI code page, which loses every character it lacks.
  static std::vector<std::string> arguments;
  static std::vector<char*> pointers;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return;
  for (int i = 0; i < count; ++i) arguments.push_back(Narrowed(wide[i]));
  LocalFree(wide);
  for (std::string& a : arguments) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  argc = count;
  argv = pointers.data();
}

int OpenForReading(const std::string& path, bool& regular) {
  regular = false;
  // A directory does not open without FILE_FLAG_BACKUP_SEMANTICS, as wanted.
  HANDLE handle = CreateFileW(SystemName(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  regular = handle != INVALID_HANDLE_VALUE && IsDiskFile(handle);
  return FileOver(handle, _O_RDONLY);
}

int CreateForWriting(const std::string& path) {
  HANDLE handle = CreateFileW(SystemName(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  return FileOver(handle, _O_WRONLY);
}

long ReadSome(int file, unsigned char* buffer, std::size_t size) {
  // _read takes an unsigned count but returns an int: a read is kept below 2 GiB.
  constexpr std::size_t Largest = 1u << 30;
  return _read(file, buffer, static_cast<unsigned>(size < Largest ? size : Largest));
}

bool WriteAll(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    constexpr std::size_t Largest = 1u << 30;
    int n = _write(file, bytes.data(), static_cast<unsigned>(bytes.size() < Largest ? bytes.size() : Largest));
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool CloseFile(int file) { return _close(file) == 0; }

bool ReplaceFile(const std::string& finished, const std::string& target) {
  return MoveFileExW(SystemName(finished).c_str(), SystemName(target).c_str(),
                     MOVEFILE_REPLACE_EXISTING) != 0;
}

int CreateBeside(const std::string& path, std::string& name) {
  ULONGLONG seed = GetTickCount64() ^ (static_cast<ULONGLONG>(GetCurrentProcessId()) << 32);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    name = CandidateBeside(path, seed, attempt);
    // CREATE_NEW: a name that exists is never written through.
    HANDLE handle = CreateFileW(SystemName(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return FileOver(handle, _O_WRONLY);
    if (GetLastError() != ERROR_FILE_EXISTS) break;
  }
  return NoFile;
}

bool RemoveFile(const std::string& path) { return DeleteFileW(SystemName(path).c_str()) != 0; }

bool KeepAside(const std::string& target, std::string& aside) {
  int made = CreateBeside(target, aside);  // only to find a name of its own
  if (made == NoFile) return false;
  _close(made);
  std::wstring from = SystemName(target), to = SystemName(aside);
  DeleteFileW(to.c_str());
  if (CreateHardLinkW(to.c_str(), from.c_str(), nullptr) || MoveFileExW(from.c_str(), to.c_str(), 0))
    return true;
  DeleteFileW(to.c_str());
  return false;
}

FileIdentity IdentityOf(const std::string& path) {
  std::wstring name = SystemName(path);
  if (IsDeviceName(name)) return DeviceIdentity(name);
  HANDLE handle = OpenForExamining(name, 0);
  FileIdentity identity = IdentityOfHandle(handle);
  if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  return identity;
}

WriteTarget ExamineTarget(const std::string& path) {
  constexpr int MostLinks = 63;  // as many as the system itself follows
  WriteTarget target{TargetKind::Unwritable, path, {}};
  for (int links = 0; links <= MostLinks; ++links) {
    std::wstring name = SystemName(target.Path);
    if (IsDeviceName(name)) {
      target.Kind = TargetKind::InPlace;
      target.Identity = DeviceIdentity(name);
      return target;
    }
    HANDLE handle = OpenForExamining(name, 0);
    if (handle != INVALID_HANDLE_VALUE) {
      Examined(handle, target);
      CloseHandle(handle);
      return target;
    }
    // Nothing at the end of the links: the last link, if there is one, names the file to make.
    handle = OpenForExamining(name, FILE_FLAG_OPEN_REPARSE_POINT);
    std::string text;
    bool relative = false;
    bool link = handle != INVALID_HANDLE_VALUE && LinkText(handle, text, relative);
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    std::size_t slash = target.Path.find_last_of("/\\:");
    std::string folder = slash == std::string::npos ? "" : target.Path.substr(0, slash + 1);
    if (!link) {
      target.Kind = TargetKind::Missing;
      target.Identity = IdentityOf(folder.empty() ? "." : folder);
      target.Identity.Leaf = target.Path.substr(slash + 1);
      return target;
    }
    target.Path = relative ? folder + text : text;
  }
  return {TargetKind::Unwritable, path, {}};
}

int OpenInPlace(const std::string& path) {
  HANDLE handle = CreateFileW(SystemName(path).c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle != INVALID_HANDLE_VALUE && IsDiskFile(handle)) SetEndOfFile(handle);
  return FileOver(handle, _O_WRONLY);
}

bool StandardErrorIsTerminal() {
  DWORD mode = 0;
  return GetConsoleMode(HandleOf(StandardError), &mode) != 0;
}

InputKind StandardInputKind() {
  if (InputClosed || !HasHandle(StandardInput)) return InputKind::Closed;
  return IsDiskFile(HandleOf(StandardInput)) ? InputKind::Disk : InputKind::Stream;
}

int DuplicateFile(int file) {
  HANDLE copy = INVALID_HANDLE_VALUE;
  if (!DuplicateHandle(GetCurrentProcess(), HandleOf(file), GetCurrentProcess(), &copy, 0, FALSE,
                       DUPLICATE_SAME_ACCESS))
    return NoFile;
  return FileOver(copy, _O_RDONLY);
}

std::int64_t FileOffset(int file) { return _telli64(file); }

bool SetFileOffset(int file, std::int64_t offset) {
  return _lseeki64(file, offset, SEEK_SET) == offset;
}

int CreateTemporaryFile() {
  wchar_t folder[MAX_PATH + 1];
  DWORD length = GetTempPathW(MAX_PATH + 1, folder);  // ends with a backslash
  if (length == 0 || length > MAX_PATH) return NoFile;
  std::wstring dir(folder, length);
  // The handle is the file's only name that counts: the file goes when it is closed.
  HANDLE handle = INVALID_HANDLE_VALUE;
  for (unsigned attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
    std::wstring name = dir + L"checker-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                        std::to_wstring(GetTickCount() + attempt) + L".tmp";
    handle = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  return FileOver(handle, _O_RDWR);
}

FileIdentity IdentityOfFile(int file) { return IdentityOfHandle(HandleOf(file)); }

std::string NameInCp866(std::string_view name) { return Cp866Name(name); }

ConsoleTraits DetectConsole(int stream) {
  DWORD mode = 0;
  bool console = GetConsoleMode(HandleOf(stream), &mode) != 0;
  // NO_COLOR set and not empty asks for plain text, as on a terminal: the length is 0 for a
  // variable that is unset or empty.
  wchar_t value[2];
  bool coloursRefused = GetEnvironmentVariableW(L"NO_COLOR", value, 2) != 0;
  // A console window takes characters, so the CP866 texts reach it as UTF-8 and then UTF-16,
  // whatever its code page, which is left as it was.
  return {stream, console, console && !coloursRefused, console};
}

void ConsoleShow(std::span<const ConsolePiece> pieces, const ConsoleTraits& traits) {
  HANDLE console = HandleOf(traits.Stream);
  WORD start = traits.Colours ? StartingAttributes(console) : 0;
  constexpr WORD Foregrounds = 0x0F;
  for (const ConsolePiece& p : pieces) {
    if (p.Tone) {
      Beep(100, 30);
      continue;
    }
    if (traits.Colours) {
      WORD foreground = p.Foreground == Colour::Normal ? static_cast<WORD>(start & Foregrounds)
                                                       : static_cast<WORD>(p.Foreground);
      SetConsoleTextAttribute(console, static_cast<WORD>((start & ~Foregrounds) | foreground));
    }
    std::wstring text = Widened(p.Text);
    DWORD written = 0;
    WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }
}

}  // namespace checklib::platform
