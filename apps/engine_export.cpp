// The engine's shared library: its exported C entry points live in platform/host and host/;
// this translation unit only anchors the library.
