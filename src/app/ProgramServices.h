#pragma once

// The services of the libraries above the main window, made once the main data module (and
// with it TGlobal) exists and freed before it goes: the lookup lists and the configuration, and
// the main window's hooks into them.

class ProgramServices
{
public:
    ProgramServices();
    ~ProgramServices();
    ProgramServices(const ProgramServices &) = delete;
    ProgramServices &operator=(const ProgramServices &) = delete;
};

// The master-data editors' and address services, which need no data module: installed once at
// the start, before the main window.
void installMasterDataServices();
