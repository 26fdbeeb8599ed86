#pragma once
#include <string>

namespace bc {

// An exclusive advisory lock (flock) on a small file of its own, held for as long as the object
// lives. Two processes cannot both hold it; the system lets it go when the holder exits or dies.
// Within one process, lock a path through one FileLock only.
class FileLock {
  public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Creates the file if needed and takes the lock without waiting. False when another process
    // holds it, or the file cannot be opened (error tells which, when given).
    bool tryLock(const std::string& path, std::string* error = nullptr);
    void unlock();
    bool held() const { return m_fd >= 0; }

  private:
    int m_fd = -1;
};

}  // namespace bc
