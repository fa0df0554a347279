/*
 * Starts a child process with its output and error streams on two pipes, reads both until they are
 * closed, and then collects the exit status. The call blocks for as long as the child keeps a pipe
 * open, with no time limit. The early returns leave started false, and the Pipe destructors close
 * whatever descriptors are still open.
 */
#include "components/gridpad/mdb/RunProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace gridpad::mdb {

namespace {

struct Pipe {
    int fd[2] = {-1, -1};
    ~Pipe() {
        for (int f : fd)
            if (f >= 0) close(f);
    }
};

}  // namespace

ProgramOutput RunProgram(const std::vector<std::string>& args) {
    ProgramOutput result;
    if (args.empty()) return result;
    Pipe out, err;
    // Close-on-exec keeps the original pipe ends out of the child; the copies that dup2 puts on 1
    // and 2 do not carry the flag.
    if (pipe2(out.fd, O_CLOEXEC) != 0 || pipe2(err.fd, O_CLOEXEC) != 0) return result;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A child that reads its input meets the end at once instead of waiting on this program's own
    // input.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.fd[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err.fd[1], 2);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write ends, or the reads below would never see the end of the
    // stream. The -1 keeps the destructors from closing them a second time.
    close(out.fd[1]);
    close(err.fd[1]);
    out.fd[1] = err.fd[1] = -1;
    if (rc != 0) return result;

    // Both streams at once, so a program that fills one pipe never waits on the other.
    pollfd fds[2] = {{out.fd[0], POLLIN, 0}, {err.fd[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    char buffer[65536];
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                // poll ignores a negative descriptor, so a finished stream drops out while the
                // other is still read.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A program that was not found ends with 127 from the child.
    result.started = !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
    // A child ended by a signal has no exit code and gets -1, yet counts as started.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace gridpad::mdb
