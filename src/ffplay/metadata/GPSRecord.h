// The per-frame records of a recording's GPS and G-sensor tracks.
#pragma once

#include <cstdint>

// One video frame's position. Only records with status 'A' that came from an RMC sentence
// are ever handed out; a record no parser filled reads as status 0.
struct GPSRecord {
    char status { 0 };          // 'A' valid fix, 'V' void
    uint8_t rmc { 0 };          // 1 when read from an RMC sentence
    char ns { 0 };              // 'N' or 'S'
    char ew { 0 };              // 'E' or 'W'
    double latitude { 0 };      // signed decimal degrees, negative south
    double longitude { 0 };     // signed decimal degrees, negative west
    double speed { 0 };         // km/h
    double course { 0 };        // degrees
};

// One video frame's acceleration in g, as the camera stores it.
struct GSensorSample {
    float x { 0 };
    float y { 0 };
    float z { 0 };
};
static_assert(sizeof(GSensorSample) == 12);
