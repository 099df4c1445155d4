#pragma once

// The entry through which conversions and collective documents ask the user for targets,
// positions, amounts and the follow-up choice. The options dialog installs itself here at
// program start; tests install their answers. With nothing installed the question counts as
// cancelled (254).

#include "documents/model/uUN_VorgangsTypen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <cstdint>
#include <functional>

struct TZuErzeugendeVorgaenge;
namespace db { class FbTransaction; }

namespace ferolt::processing {

// 0 confirmed (the out arguments are written), 254 otherwise. ZielVorgangsArt 255 (none) asks for
// a conversion of one source, any other kind for a collective document of that kind.
using ConversionOptionsDialog = std::function<std::uint8_t(
    db::FbTransaction *Transaktion, std::int32_t QuellVorgangsID, documents::TVorgangsArt QuellVorgangsArt,
    std::int32_t QuellKontaktID, documents::TVorgangsArt &ZielVorgangsArt, TZuErzeugendeVorgaenge &ZuErzeugendeVorgaenge,
    documents::TVorgangsEintraege &ListeDerAusgewaehltenQuellVorgaenge,
    documents::TVorgangskettenPositionen &VorgangskettenPositionen, TUmwandlungsArt &UmwandlungsArt,
    bool BearbeitungsOptionenAnzeigen, bool EK_VK_UmwandlungZulassen)>;

// Installs the dialog (empty: none); returns the one installed before.
ConversionOptionsDialog setConversionOptionsDialog(ConversionOptionsDialog Dialog);

// The installed dialog; without one, a dialog that answers 254 at once.
ConversionOptionsDialog conversionOptionsDialog();

} // namespace ferolt::processing
