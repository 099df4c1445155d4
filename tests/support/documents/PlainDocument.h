#pragma once

// A document and a position of no particular kind, for code that takes the document objects
// (the price determination) without reading or writing them.

#include "documents/model/uUN_StandardVorgang.h"

namespace testsupport {

class PlainPosition : public ferolt::documents::TStandardVorgangsPosition
{
public:
    PlainPosition() { InitialisierePosition(); }
    std::int8_t InitialisierePosition() override
    {
        BasisPositionInitialisieren();
        return 0;
    }
};

class PlainDocument : public ferolt::documents::TStandardVorgang
{
public:
    using TStandardVorgang::TStandardVorgang;
    std::uint8_t EntferntePositionenLoeschen(std::int32_t) override { return 0; }
    std::int8_t HoleDaten(std::int32_t) override { return 0; }
    std::int8_t HoleNeueVorgangsNummer(bool, bool) override { return 0; }
    std::int32_t VorgangSpeichern(bool) override { return 0; }
    std::int8_t VorgangZuruecksetzen() override { return 0; }
    std::int8_t GespeicherteVersionWiederherstellen() override { return 0; }
};

} // namespace testsupport
