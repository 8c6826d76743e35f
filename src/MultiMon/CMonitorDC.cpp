/*
 * Attaches the context made by CMonitor::CreateMonitorDC and deletes it on destruction, if there
 * is one.
 */
#include "CMonitorDC.h"

CMonitorDC::CMonitorDC(const CMonitor& monitor)
{
    if (HDC dc = monitor.CreateMonitorDC())
        Attach(dc);
}

CMonitorDC::~CMonitorDC()
{
    if (m_hDC)
        DeleteDC();
}
