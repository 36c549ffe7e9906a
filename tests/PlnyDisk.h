#pragma once
#include <csignal>

#include <sys/resource.h>

// While it lives, no file may grow beyond `bajtu`: a write past it fails
// with EFBIG as on a full disk (the signal that would end the process is
// ignored meanwhile).
class PlnyDisk
{
public:
    explicit PlnyDisk(rlim_t bajtu)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_puvodni);
        rlimit limit = m_puvodni;
        limit.rlim_cur = bajtu;
        m_platny = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~PlnyDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_puvodni);
        std::signal(SIGXFSZ, m_signal);
    }
    PlnyDisk(const PlnyDisk &) = delete;
    PlnyDisk &operator=(const PlnyDisk &) = delete;

    bool Platny() const { return m_platny; }

private:
    rlimit m_puvodni{};
    void (*m_signal)(int) = nullptr;
    bool m_platny = false;
};
