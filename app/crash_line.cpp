// A crash inside a library (memory that a library could not get and did
// not check for, under an address space limit) would otherwise end the
// program without a word: the one line here says what happened, then the
// signal ends the process as it would have, core dump and status included.

#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstring>
#include <ctime>
#include <string_view>

#include "vcl/last_line.h"

namespace {

struct CrashSignal {
  int number;
  std::string_view line;
};

// Written with write(2) alone: a handler may not allocate.
constexpr std::array<CrashSignal, 5> CrashSignals = {{
    {SIGSEGV, "spirala: program havaroval: neplatný přístup do paměti (SIGSEGV)"},
    {SIGBUS, "spirala: program havaroval: chyba sběrnice při přístupu do paměti (SIGBUS)"},
    {SIGABRT, "spirala: program havaroval: jeho běh byl přerušen (SIGABRT)"},
    {SIGFPE, "spirala: program havaroval: chyba výpočtu (SIGFPE)"},
    {SIGILL, "spirala: program havaroval: neplatná instrukce (SIGILL)"},
}};
// Under a limit of the address space the crash most likely came of it.
constexpr std::string_view LimitHint = "; nejspíš mu nestačila paměť povolená omezením ulimit -v";
constexpr std::string_view LineEnd = ".\n";

std::array<struct sigaction, CrashSignals.size()> previousActions{};

// A stack of its own for the handler, so that a stack overflow is reported too.
std::array<char, 64 * 1024> handlerStack{};

void WriteToStandardError(std::string_view text) {
  const ssize_t ignored = write(STDERR_FILENO, text.data(), text.size());
  static_cast<void>(ignored);
}

bool AddressSpaceLimited() {
  rlimit limit{};
  return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

extern "C" void SayAndCrash(int signal, siginfo_t* info, void*) {
  for (std::size_t i = 0; i < CrashSignals.size(); ++i) {
    if (CrashSignals[i].number != signal) continue;
    if (vcl::ClaimTheLastLine()) {
      WriteToStandardError(CrashSignals[i].line);
      if (AddressSpaceLimited()) WriteToStandardError(LimitHint);
      WriteToStandardError(LineEnd);
    } else {
      // Another thread is ending the program with its line: a moment for
      // it to end, then the crash ends it all the same.
      const timespec moment{2, 0};
      nanosleep(&moment, nullptr);
    }
    sigaction(signal, &previousActions[i], nullptr);
  }
  // A fault comes again when the handler returns, now to the action it had
  // before; a signal sent by abort(3) or kill(2) is sent once more.
  if (info == nullptr || info->si_code <= 0) raise(signal);
}

void Install(int, char**, char**) {
  stack_t stack{};
  stack.ss_sp = handlerStack.data();
  stack.ss_size = handlerStack.size();
  sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_sigaction = SayAndCrash;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < CrashSignals.size(); ++i)
    sigaction(CrashSignals[i].number, &action, &previousActions[i]);
}

// In place before any library's constructor runs, like the terminate
// handler: a library may crash while it starts.
[[gnu::section(".preinit_array"), gnu::used]] void (*const installEarly)(int, char**,
                                                                         char**) = &Install;

}  // namespace
