/*
 * Runs the built murv-host as a child process, either straight to its end or held at a start gate
 * so a test can learn its id and signal it while it runs. The constructor forks a child that
 * blocks reading a pipe; Start writes one byte through it, Wait starts the child if needed, reaps
 * it and reads the stdout and stderr files it left in a fresh folder, and the destructor kills any
 * child not yet reaped and removes that folder.
 */
#include "E2ESupport.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace murve2e {

ProgramResult RunHost(const std::vector<std::string>& args) {
  std::vector<std::string> command = {HostProgram()};
  command.insert(command.end(), args.begin(), args.end());
  return murvtest::RunProgram(command);
}

bool Sanitized() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#else
  return false;
#endif
}

HostProcess::HostProcess(const std::vector<std::string>& args, const HostLimits& limits) {
  static std::atomic<int> count{0};
  // The process id and a counter keep folder names apart across test processes and across objects
  // in one process.
  mFolder = FreshFolder("process-" + std::to_string(getpid()) + "-" + std::to_string(count++));
  const std::string out = (mFolder / "stdout").string();
  const std::string err = (mFolder / "stderr").string();
  std::vector<std::string> argv = {HostProgram()};
  argv.insert(argv.end(), args.begin(), args.end());
  // The argument array is built before fork because the child must not allocate.
  std::vector<char*> pointers;
  for (const std::string& arg : argv)
    pointers.push_back(const_cast<char*>(arg.c_str()));
  pointers.push_back(nullptr);
  int go[2];
  if (pipe(go) != 0) throw std::runtime_error("cannot make a pipe");
  mPid = fork();
  if (mPid < 0) throw std::runtime_error("cannot fork");
  if (mPid == 0) {
    // The child: only async-signal-safe calls until exec.
    close(go[1]);
    char byte = 0;
    // If the parent closes the write end without sending a byte, this read sees end of file and
    // the child exits 127 without running the host.
    if (read(go[0], &byte, 1) != 1) _exit(127);
    close(go[0]);
    const int in = open("/dev/null", O_RDONLY);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || o < 0 || e < 0) _exit(127);
    dup2(in, 0);
    dup2(o, 1);
    dup2(e, 2);
    // Ignored signals and the signal mask survive exec, so both are reset to let SIGALRM and the
    // others end the host.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM})
      ::signal(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (limits.addressMiB > 0) {
      // Shifting by 20 turns MiB into bytes: 4096 MiB gives 4294967296.
      const rlim_t bytes = static_cast<rlim_t>(limits.addressMiB) << 20;
      const rlimit address{bytes, bytes};
      setrlimit(RLIMIT_AS, &address);
    }
    if (limits.seconds > 0) alarm(limits.seconds);
    execv(pointers[0], pointers.data());
    // Reached only when execv fails; _exit skips the atexit handlers and stream buffers copied
    // from the parent.
    _exit(127);
  }
  close(go[0]);
  mGo = go[1];
}

HostProcess::~HostProcess() {
  // Closing the gate first lets an unstarted child leave its read; SIGKILL and waitpid then end
  // and reap it so no zombie remains.
  if (mGo >= 0) close(mGo);
  if (!mWaited && mPid > 0) {
    kill(mPid, SIGKILL);
    waitpid(mPid, nullptr, 0);
  }
  std::error_code ignored;
  std::filesystem::remove_all(mFolder, ignored);
}

void HostProcess::Start() {
  const char byte = 1;
  if (mGo < 0 || write(mGo, &byte, 1) != 1) throw std::runtime_error("cannot start the child");
  close(mGo);
  mGo = -1;
}

void HostProcess::Signal(int signal) {
  kill(mPid, signal);
}

ProgramResult HostProcess::Wait() {
  // A child still held at the gate would never end, so Wait opens the gate itself.
  if (mGo >= 0) Start();
  int status = 0;
  rusage usage{};
  while (wait4(mPid, &status, 0, &usage) < 0) {
    if (errno != EINTR) throw std::runtime_error("cannot wait for the child");
  }
  mWaited = true;
  ProgramResult result = murvtest::ResultOfStatus(status);
  result.peakKilobytes = usage.ru_maxrss;
  result.out = ReadFile(mFolder / "stdout");
  result.err = ReadFile(mFolder / "stderr");
  return result;
}

ProgramResult RunHostBounded(const std::vector<std::string>& args, const HostLimits& limits) {
  HostProcess process(args, limits);
  return process.Wait();
}

std::filesystem::path FreshFolder(const std::string& name) {
  return murvtest::FreshFolder("murv-e2e-" + name);
}

} // namespace murve2e
