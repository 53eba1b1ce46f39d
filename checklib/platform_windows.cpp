// The Windows side of the platform layer: files opened by their wide names in binary mode, the
// arguments from the wide command line as UTF-8, delete-on-close temporary files, file identities,
// and a console window's own colours, text and tone.
#include <windows.h>
#undef ReplaceFile  // the system's macro for ReplaceFileW would rename ours
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform.h"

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

FileIdentity IdentityOfHandle(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) return {};
  return {true, info.dwVolumeSerialNumber,
          (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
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

bool ArgumentsInUtf8() { return true; }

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
    name = path + "." + std::to_string((seed + attempt * 7919u) % 1000000);
    // CREATE_NEW: a name that exists is never written through.
    HANDLE handle = CreateFileW(SystemName(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return FileOver(handle, _O_WRONLY);
    if (GetLastError() != ERROR_FILE_EXISTS) break;
  }
  return NoFile;
}

bool RemoveFile(const std::string& path) { return DeleteFileW(SystemName(path).c_str()) != 0; }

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

FileIdentity IdentityOfPath(const std::string& path) {
  // No access asked, and a folder opens too: only the file's information is read.
  HANDLE handle = CreateFileW(SystemName(path).c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return {};
  FileIdentity identity = IdentityOfHandle(handle);
  CloseHandle(handle);
  return identity;
}

FileIdentity IdentityOfFile(int file) { return IdentityOfHandle(HandleOf(file)); }

std::string NameInCp866(std::string_view name) { return Cp866Name(name); }

ConsoleTraits DetectConsole() {
  DWORD mode = 0;
  bool console = GetConsoleMode(HandleOf(StandardOutput), &mode) != 0;
  // A console window takes characters, so the CP866 texts reach it as UTF-8 and then UTF-16,
  // whatever its code page, which is left as it was.
  return {console, console, console};
}

void ConsoleShow(std::span<const ConsolePiece> pieces, const ConsoleTraits& traits) {
  HANDLE console = HandleOf(StandardOutput);
  WORD start = StartingAttributes(console);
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
