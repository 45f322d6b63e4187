#pragma once
// The child processes of the whole-store tests: the saver of tests/childProcesses/StoreSaver.cpp, and
// the game's own executable run to its end.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace childprocess {

// The saver, exec'd with its standard output on a pipe; true once it says it is saving. With
// untilEof its standard input is a pipe too, and finish() ends it.
struct Saver {
    pid_t pid = -1;
    int input = -1;
    std::string error;

    bool start(const std::string& dataDir, const std::string& logPath, bool untilEof = false) {
        int out[2], in[2] = {-1, -1};
        if (pipe2(out, O_CLOEXEC) != 0) return fail("pipe");
        if (untilEof && pipe2(in, O_CLOEXEC) != 0) return fail("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        if (untilEof) posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0600);
        std::string program = TESSARIX_STORE_SAVER;
        std::string mode = "--until-eof";
        std::vector<char*> argv = {program.data(), const_cast<char*>(dataDir.c_str())};
        if (untilEof) argv.push_back(mode.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (untilEof) {
            close(in[0]);
            input = in[1];
        }
        if (spawned != 0) {
            close(out[0]);
            pid = -1;
            return fail("spawn");
        }
        output = out[0];
        const std::string line = readLine(20000);
        if (!untilEof) closeOutput();
        return line == "ready\n" || fail("no ready line, got \"" + line + "\"");
    }
    // SIGKILL and reap; false when the saver had ended on its own.
    bool kill() {
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        closeOutput();
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
        return fail("ended on its own, status " + std::to_string(status));
    }
    // Still saving (not ended on its own).
    bool running() const {
        siginfo_t info{};
        // WNOWAIT: an ended saver is left for finish() or kill() to reap.
        return pid > 0 && waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
    }
    // Ends the input of an untilEof saver and reaps it: the last round it saved, or -1 (with error)
    // when it did not end well.
    int finish() {
        close(input);
        input = -1;
        const std::string line = readLine(30000);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        closeOutput();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            fail("ended with status " + std::to_string(status));
            return -1;
        }
        if (line.rfind("rounds ", 0) != 0) {
            fail("no rounds line, got \"" + line + "\"");
            return -1;
        }
        return std::stoi(line.substr(7));
    }
    ~Saver() {
        if (input >= 0) close(input);
        if (pid > 0) kill();
        closeOutput();
    }
    bool fail(const std::string& why) {
        error = why;
        return false;
    }

private:
    int output = -1;
    std::string readLine(int timeoutMs) {
        std::string line;
        pollfd p{output, POLLIN, 0};
        char c = 0;
        while (line.empty() || line.back() != '\n') {
            if (poll(&p, 1, timeoutMs) != 1 || read(output, &c, 1) != 1) break;
            line += c;
        }
        return line;
    }
    void closeOutput() {
        if (output >= 0) close(output);
        output = -1;
    }
};

// The game's executable with these arguments, its standard error into errPath; the exit status as
// waitpid gives it, or -1 when it cannot be started.
inline int runGame(const std::vector<std::string>& args, const std::string& errPath) {
    std::string program = TESSARIX_GAME;
    std::vector<std::string> held = args;
    std::vector<char*> argv = {program.data()};
    for (auto& a : held) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

} // namespace childprocess
