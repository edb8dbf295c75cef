// The library that the unloadable gameplay needs; it never reaches a device.
extern "C" int KivoAbsentLibraryValue() {
    return 1;
}
