/*
 * Keeps the hook table in a function-local static, so it exists at first use whoever asks first,
 * and routes the delete step through it.
 */
#include "OutputHooks.h"

OutputHooks &outputHooks()
{
    static OutputHooks h;
    return h;
}

std::uint8_t DokumenteBeimLoeschenDesDatensatzesBehandeln(db::FbTransaction *Transaktion, TDokumentArt DokumentArt,
                                                         std::int32_t ID, TDokumenteLoeschenZustand &Zustand)
{
    const auto &f = outputHooks().DokumenteBeimLoeschenDesDatensatzesBehandeln;
    return f ? f(Transaktion, DokumentArt, ID, Zustand) : 0;
}
