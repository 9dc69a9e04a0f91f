// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An open file descriptor that is closed when it goes out of scope, for the code that reads
// and writes plan files and reports through the system's calls.

#include <cerrno>

#include <unistd.h>

namespace pq {

class FileHandle {
public:
    explicit FileHandle(int fd) : m_fd(fd) {}
    ~FileHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileHandle(FileHandle&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    FileHandle& operator=(FileHandle&&) = delete;
    int get() const { return m_fd; }
    // Closes now and reports the error of the close, if any.
    int close()
    {
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

} // namespace pq
