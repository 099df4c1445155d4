#include "ConversionOptionsEntry.h"

#include <utility>

namespace ferolt::processing {

namespace {
ConversionOptionsDialog &installed()
{
    static ConversionOptionsDialog dialog;
    return dialog;
}
} // namespace

ConversionOptionsDialog setConversionOptionsDialog(ConversionOptionsDialog Dialog)
{
    return std::exchange(installed(), std::move(Dialog));
}

std::uint8_t UmwandlungsOptionenAbfragen(db::FbTransaction *Transaktion, std::int32_t QuellVorgangsID,
                                         documents::TVorgangsArt QuellVorgangsArt, std::int32_t QuellKontaktID,
                                         documents::TVorgangsArt &ZielVorgangsArt,
                                         TZuErzeugendeVorgaenge &ZuErzeugendeVorgaenge,
                                         documents::TVorgangsEintraege &ListeDerAusgewaehltenQuellVorgaenge,
                                         documents::TVorgangskettenPositionen &VorgangskettenPositionen,
                                         TUmwandlungsArt &UmwandlungsArt, bool BearbeitungsOptionenAnzeigen,
                                         bool EK_VK_UmwandlungZulassen)
{
    if (!installed())
        return 254;
    return installed()(Transaktion, QuellVorgangsID, QuellVorgangsArt, QuellKontaktID, ZielVorgangsArt, ZuErzeugendeVorgaenge,
                       ListeDerAusgewaehltenQuellVorgaenge, VorgangskettenPositionen, UmwandlungsArt,
                       BearbeitungsOptionenAnzeigen, EK_VK_UmwandlungZulassen);
}

} // namespace ferolt::processing
