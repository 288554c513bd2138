// Takes every free file descriptor under a lowered limit, so that creating a socket fails.
#pragma once

#include <vector>

class DescriptorExhauster {
public:
    DescriptorExhauster();   // lowers the soft limit and fills every free descriptor
    ~DescriptorExhauster();  // frees them and restores the limit
    DescriptorExhauster(const DescriptorExhauster&) = delete;
    DescriptorExhauster& operator=(const DescriptorExhauster&) = delete;
    // Frees the descriptors (so that a message box can work) without restoring the limit.
    void Release();

private:
    unsigned long m_oldLimit = 0;
    std::vector<int> m_fds;
};
