// The version record: file and product version 1.0.0.1, U.S. English.
// Kept in a section of its own so that standard tools can read it from the
// binary (readelf -p .globe.version globe).
__attribute__((used, section(".globe.version"))) static const char kVersionRecord[] =
    "FileVersion=1.0.0.1\0ProductVersion=1.0.0.1\0Language=0409 (U.S. English)\0";
