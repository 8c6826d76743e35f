// Shared by the CVeskFtp sources: the guard every operation that uses the session holds.
#pragma once

#include "VeskFtp.h"

// Keeps the session alive while a call runs; the last call out carries out a pending Close.
class CVeskFtp::Call {
public:
    explicit Call(CVeskFtp& ftp)
        : m_ftp(ftp)
    {
        std::lock_guard lock(m_ftp.m_callMutex);
        ++m_ftp.m_nCallsRunning;
    }
    ~Call()
    {
        std::unique_ptr<morvel::net::FtpSession> closing;
        {
            std::lock_guard lock(m_ftp.m_callMutex);
            if (--m_ftp.m_nCallsRunning == 0 && m_ftp.m_bClosePending) {
                closing = std::move(m_ftp.m_pSession);
                m_ftp.m_bClosePending = false;
            }
        }
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

private:
    CVeskFtp& m_ftp;
};

