// ST_GPS_DATA: one position record as the camera writes it, 80 bytes, little-endian, packed.
// The main window hands it to the map window; user-data messages carry it at byte 18.
#pragma once

#include "Win32.h"

#include <cstddef>

#pragma pack(push, 1)
struct ST_GPS_DATA {
    BYTE byReserved0;        // 0: not used by the player
    BYTE byFix;              // 1: 1 = the record holds a valid position
    BYTE bySpeedUnit;        // 2: 0 = km/h, 1 = miles per hour
    BYTE abyReserved1[21];   // 3: carried unchanged
    double dLatitude;        // 24: decimal degrees, negative = south
    double dLongitude;       // 32: decimal degrees, negative = west
    double dSpeed;           // 40: in the unit of bySpeedUnit
    BYTE abyReserved2[8];    // 48
    double dGSensorX;        // 56: in g (user-data records only)
    double dGSensorY;        // 64
    double dGSensorZ;        // 72
};
#pragma pack(pop)

static_assert(sizeof(ST_GPS_DATA) == 80);
static_assert(offsetof(ST_GPS_DATA, byFix) == 1 && offsetof(ST_GPS_DATA, bySpeedUnit) == 2);
static_assert(offsetof(ST_GPS_DATA, dLatitude) == 24 && offsetof(ST_GPS_DATA, dLongitude) == 32 && offsetof(ST_GPS_DATA, dSpeed) == 40);
static_assert(offsetof(ST_GPS_DATA, dGSensorX) == 56 && offsetof(ST_GPS_DATA, dGSensorZ) == 72);

// The unit byte's values.
inline constexpr BYTE GPS_SPEED_KMH = 0;
inline constexpr BYTE GPS_SPEED_MILE = 1;
