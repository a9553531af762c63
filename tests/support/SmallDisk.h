#pragma once
// Runs a part of a test in a child process whose view of one folder is a small tmpfs of its
// own, so that a real disk fills up (or is read-only) without touching the machine's disks.
// The child gets a mount namespace (and a user namespace when not run as root); where the
// machine allows neither, the part is skipped.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>

namespace testing_support {

// What the child reported: `skipped` when no tmpfs could be mounted, else `failure` is empty
// when the body passed.
struct SmallDiskRun {
    bool skipped = false;
    std::string failure;
};

namespace small_disk_detail {

inline bool WriteFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

inline bool MountTmpfs(const std::string& dir, std::size_t bytes) {
    if (::geteuid() != 0) {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        WriteFile("/proc/self/setgroups", "deny");
        if (!WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !WriteFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    } else if (::unshare(CLONE_NEWNS) != 0) {
        return false;
    }
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    const std::string options = "size=" + std::to_string(bytes);
    return ::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

}  // namespace small_disk_detail

// Mounts a tmpfs of `bytes` bytes on the existing folder `dir` in a child and runs `body`
// there; body returns "" when it passed, else what went wrong.
inline SmallDiskRun RunOnSmallDisk(const std::string& dir, std::size_t bytes,
                                   const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return {false, "no pipe"};
    const pid_t pid = ::fork();
    if (pid < 0) return {false, "no fork"};
    if (pid == 0) {
        ::close(fds[0]);
        std::string report;
        if (!small_disk_detail::MountTmpfs(dir, bytes))
            report = "\1";  // skipped
        else
            report = body();
        [[maybe_unused]] const ssize_t n = ::write(fds[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string report;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) report.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {false, "the child died (status " + std::to_string(status) + "): " + report};
    if (report == "\1") return {true, {}};
    return {false, report};
}

// Fills the file system of `dir` to the last byte with a file named "filler".
inline void FillDisk(const std::string& dir) {
    std::FILE* f = std::fopen((dir + "/filler").c_str(), "wb");
    if (!f) return;
    static const char block[4096] = {};
    while (std::fwrite(block, 1, sizeof block, f) == sizeof block) {
    }
    std::fclose(f);
    // The last partial block.
    if ((f = std::fopen((dir + "/filler2").c_str(), "wb"))) {
        while (std::fwrite(block, 1, 1, f) == 1 && std::fflush(f) == 0) {
        }
        std::fclose(f);
    }
}

}  // namespace testing_support
