/*
 * Starts a program, waits for it and reports how it ended, once for Windows and once for POSIX.
 * The running side and the dying side must agree on what a kill looks like: an exit code set aside
 * for it on Windows, the SIGKILL in the wait status on POSIX.
 */
#include "program_run.h"

#include <stdexcept>

#ifdef _WIN32
#include <windows.h>

#include <cstdlib>
#else
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace varnelo::test {

#ifdef _WIN32

namespace {

// The exit code TerminateProcess gives a killed test process: 128 + SIGKILL,
// as a shell reports a killed program.
constexpr UINT killed_exit_code = 137;

// The first call measures, the second fills. The size is passed explicitly, so no terminator is
// counted or written.
std::wstring wide(const std::string& text) {
  const int length =
      ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring result(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                        length);
  return result;
}

// One argument as the C runtime's parser reads it back: quoted, with the
// backslashes before a quote doubled.
std::wstring quoted(const std::wstring& argument) {
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes matter only before a quote: one backslash and a quote become three backslashes
    // and a quote, while those before other characters stay as they are.
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, L'\\');
  return out + L"\"";
}

}  // namespace

ProgramRun run_program(const std::vector<std::string>& arguments) {
  // CreateProcessW may write to its command line, so this has to be a modifiable buffer.
  std::wstring command_line;
  for (const std::string& argument : arguments) {
    command_line += (command_line.empty() ? L"" : L" ") + quoted(wide(argument));
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
    throw std::runtime_error("cannot start " + arguments.front());
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  ProgramRun run;
  // There is no signal to ask about here, so the code alone tells; exit_code then holds 137 as
  // well.
  run.killed = code == killed_exit_code;
  run.exit_code = static_cast<int>(code);
  return run;
}

std::string program_beside_this_one(const std::string& name) {
  std::wstring own(MAX_PATH, L'\0');
  const DWORD length = ::GetModuleFileNameW(nullptr, own.data(), static_cast<DWORD>(own.size()));
  own.resize(length);
  const std::size_t folder_end = own.find_last_of(L"\\/");
  // A path without a separator falls back to the current folder.
  const std::wstring folder = folder_end == std::wstring::npos ? L"." : own.substr(0, folder_end);
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, folder.data(), static_cast<int>(folder.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, folder.data(), static_cast<int>(folder.size()), utf8.data(),
                        size, nullptr, nullptr);
  return utf8 + "\\" + name + ".exe";
}

void kill_this_process() {
  ::TerminateProcess(::GetCurrentProcess(), killed_exit_code);
  std::abort();  // TerminateProcess does not return for the calling process
}

#else

ProgramRun run_program(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) {
    // posix_spawn wants pointers to non-const; these borrow from `arguments`, which outlives the
    // call.
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  pid_t child = 0;
  if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot start " + arguments.front());
  }
  int status = 0;
  // A signal can interrupt the wait. Without the retry, status would still be 0 and read as a
  // clean exit.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  ProgramRun run;
  // Death by another signal leaves killed false and exit_code at -1.
  run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string program_beside_this_one(const std::string& name) {
  std::string own(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", own.data(), own.size());
  if (length <= 0) {
    throw std::runtime_error("cannot find this program's own path");
  }
  // readlink writes no terminator, so its return value sets the length.
  own.resize(static_cast<std::size_t>(length));
  // The + 1 keeps the slash: /build/tests/a gives /build/tests/ and then the name.
  return own.substr(0, own.find_last_of('/') + 1) + name;
}

void kill_this_process() {
  ::kill(::getpid(), SIGKILL);
  ::_exit(137);  // SIGKILL cannot be caught; this is never reached
}

#endif

}  // namespace varnelo::test
