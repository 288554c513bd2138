/*
 * Uses up the process's file descriptors by lowering the soft limit to just above the highest one
 * in use and duplicating descriptor 0 until that fails. Release closes the duplicates under the
 * lowered limit, which the destructor then restores.
 */
#include "tests/support/DescriptorExhauster.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

DescriptorExhauster::DescriptorExhauster() {
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    m_oldLimit = limit.rlim_cur;
    // A limit just above the descriptors in use, then every free one below it taken.
    int highest = 0;
    for (int fd = 0; fd < 4096; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0) {
            highest = fd;
        }
    }
    // With 5 as the highest open descriptor the limit becomes 13, so 12 is the last number that
    // can be taken.
    limit.rlim_cur = static_cast<rlim_t>(highest + 8);
    ::setrlimit(RLIMIT_NOFILE, &limit);
    for (;;) {
        const int fd = ::dup(0);
        if (fd < 0) {
            break;
        }
        m_fds.push_back(fd);
    }
}

void DescriptorExhauster::Release() {
    for (int fd : m_fds) {
        ::close(fd);
    }
    m_fds.clear();
}

DescriptorExhauster::~DescriptorExhauster() {
    Release();
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(m_oldLimit);
    ::setrlimit(RLIMIT_NOFILE, &limit);
}
