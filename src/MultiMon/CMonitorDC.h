// A device context that draws on one monitor in the monitor's own coordinates; deleted with
// the object. An empty monitor gives an object with no context.
#pragma once

#include "CMonitor.h"

class CMonitorDC : public CDC {
public:
    explicit CMonitorDC(const CMonitor& monitor);
    ~CMonitorDC() override;
    CMonitorDC(const CMonitorDC&) = delete;
    CMonitorDC& operator=(const CMonitorDC&) = delete;
};
