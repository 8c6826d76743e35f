// Monitor helpers: CMonitor, CMonitors and CMonitorDC.
#pragma once

#include "CMonitor.h"
#include "CMonitorDC.h"
#include "CMonitors.h"
