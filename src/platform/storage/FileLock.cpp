/*
 * Holds a lock through an open file descriptor: m_fd is set only once flock has succeeded, and -1
 * means nothing is held.
 */
#include "platform/storage/FileLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace bc {

FileLock::~FileLock() {
    unlock();
}

bool FileLock::tryLock(const std::string& path, std::string* error) {
    // An earlier lock is given up first, even if the new attempt then fails.
    unlock();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    int rc;
    // A signal can interrupt the call, so EINTR means try again.
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        if (error) *error = errno == EWOULDBLOCK ? "held by another process" : std::strerror(errno);
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void FileLock::unlock() {
    if (m_fd < 0) return;
    ::close(m_fd);  // closing the only descriptor releases the lock
    m_fd = -1;
}

}  // namespace bc
