#include "uUN_AusgabeEinstellungen.h"

#include "GlobalAccess.h"
#include "SettingsRows.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiFilter.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ferolt::configuration {

namespace {

constexpr int VorlagenBenutzer = -102;

// ---- copies

SettingsRows describe(TAnzahlKopien &k)
{
    SettingsRows rows(SettingsTable::Local);
    rows.integer(7, "Anzahl Kopien für Angebote", k.akAngebote, 1, 1, 255);
    rows.integer(8, "Anzahl Kopien für Aufträge", k.akAuftraege, 1, 1, 255);
    rows.integer(9, "Anzahl Kopien für Lieferscheine", k.akLieferscheine, 1, 1, 255);
    rows.integer(10, "Anzahl Kopien für Rechnungen", k.akRechnungen, 1, 1, 255);
    rows.integer(11, "Anzahl Kopien für Mahnungen", k.akMahnungen, 1, 1, 255);
    rows.integer(12, "Anzahl Kopien für Gutschriften", k.akGutschriften, 1, 1, 255);
    rows.integer(13, "Anzahl Kopien für Briefe", k.akBriefe, 1, 1, 255);
    rows.integer(88, "Anzahl Kopien für Bestellungen", k.akBestellungen, 1, 1, 255);
    rows.integer(89, "Anzahl Kopien für Preisanfragen", k.akPreisanfragen, 1, 1, 255);
    return rows;
}

// ---- PDF

SettingsRows describe(TPDFErstellung &p)
{
    SettingsRows rows(SettingsTable::Local);
    // A user without rows gets 300 ppi in 24 bits: the defaults of 1 turned every picture of his
    // PDFs, the logo among them, into a few black and white pixels.
    constexpr int ppi = 300, bits = 24;
    rows.integer(14, "PDF-Export: Pixel Per Inch", p.peAF_PDFExport.PixelPerInch, ppi, 1);
    rows.integer(15, "PDF-Export: Index Farbtiefe", p.peAF_PDFExport.IndexFarbtiefe, bits, 1, 255);
    rows.integer(16, "Emailversand: Pixel Per Inch", p.peAF_EmailVersand.PixelPerInch, ppi, 1);
    rows.integer(17, "Emailversand: Index Farbtiefe", p.peAF_EmailVersand.IndexFarbtiefe, bits, 1, 255);
    rows.integer(18, "Rechnungsarchiv: Pixel Per Inch", p.peAF_RechnungsArchiv.PixelPerInch, ppi, 1);
    rows.integer(19, "Rechnungsarchiv: Index Farbtiefe", p.peAF_RechnungsArchiv.IndexFarbtiefe, bits, 1, 255);
    rows.converted(87, "Art der PDF-Erzeugung", p.peErzeugungsArt, 1, [](long long v) { return IntZuPDFErzeugungsArt(qint32(v)); });
    return rows;
}

TAufloesungFarbtiefe *pdfRecord(TPDFErstellung &p, int index)
{
    switch (index) {
    case 0: return &p.peAF_PDFExport;
    case 1: return &p.peAF_EmailVersand;
    case 2: return &p.peAF_RechnungsArchiv;
    default: return nullptr;
    }
}

QStringList readFontList(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList list = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (QString &s : list)
        if (s.endsWith(QLatin1Char('\r')))
            s.chop(1);
    if (!list.isEmpty() && list.last().isEmpty())
        list.removeLast();
    return list;
}

bool blank(const QStringList &list) { return list.join(QString()).trimmed().isEmpty(); }

// ---- scanner

int graphicFilterIndex(const QString &format)
{
    TGrafikDateiFilter filter;
    filter.DateiFilterEinlesen();
    return filter.HoleDateiFilterIndex(format);
}

SettingsRows describe(TScannerEinstellungen &s)
{
    SettingsRows rows(SettingsTable::Local);
    rows.flag(20, "Dialog des Scanner anzeigen", s.seScannerDialogAnzeigen);
    rows.flag(21, "Dokument nach Scan invertieren", s.seDokumentInvertieren);
    // 300 dpi for a user without rows: the default of 1 scanned a page into a few pixels.
    rows.integer(22, "Standardauflösung - Höhe", s.seStandardAufloesungHoehe, 300, 1);
    rows.integer(23, "Standardauflösung - Breite", s.seStandardAufloesungBreite, 300, 1);
    rows.integer(24, "Scanner: Index Farbtiefe", s.seIndexFarbtiefe, 1, 0, 255);
    rows.text(38, "Scanner: Standard Grafikformat", s.seStandardGrafikFormat);
    return rows;
}

} // namespace

// ---- TAnzahlKopien

std::uint8_t TAnzahlKopien::SetzeAnzahlKopien(int AktuelleAnzahl, int VorgangsIndex)
{
    if (AktuelleAnzahl < 1 || AktuelleAnzahl > 255)
        return 254;
    std::int32_t *felder[] = {&akAngebote,     &akAuftraege, &akLieferscheine, &akRechnungen,   &akMahnungen,
                              &akGutschriften, &akBriefe,    &akBestellungen,  &akPreisanfragen};
    if (VorgangsIndex >= 0 && VorgangsIndex <= 8)
        *felder[VorgangsIndex] = AktuelleAnzahl;
    return 0;
}

std::uint8_t TAnzahlKopien::HoleAnzahlKopienZuVorgangsArt(int VorgangsArt) const
{
    const std::int32_t felder[] = {akAngebote,   akAuftraege, akLieferscheine, akRechnungen,   akGutschriften,
                                   akMahnungen,  akBriefe,    akBestellungen,  akPreisanfragen};
    if (VorgangsArt < 0 || VorgangsArt > 8)
        return 1;
    return std::uint8_t(felder[VorgangsArt] & 0xFF);
}

std::uint8_t TAnzahlKopien::AnzahlKopienAusDatenbankHolen(db::FbTransaction *Transaktion)
{
    return describe(*this).load(Transaktion);
}

std::uint8_t TAnzahlKopien::AnzahlKopienInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *w)
{
    return describe(*this).store(Transaktion, w);
}

// ---- TPDFErstellung

QString TPDFErstellung::SchriftartenDateiName(int BenutzerID)
{
    const QString nummer = QStringLiteral("%1").arg(std::abs(qint64(BenutzerID)), 5, 10, QLatin1Char('0'));
    return QStringLiteral("Fonts.") + (BenutzerID < 0 ? QStringLiteral("-") : QString()) + nummer + QStringLiteral(".fnt");
}

QImage::Format TPDFErstellung::pixelFormat(int farbtiefe)
{
    switch (farbtiefe) {
    case 1: return QImage::Format_Mono;
    case 4: // Qt has no 4-bit format: the nearest indexed one
    case 8: return QImage::Format_Indexed8;
    case 15: return QImage::Format_RGB555;
    case 16: return QImage::Format_RGB16;
    case 32: return QImage::Format_ARGB32;
    default: return QImage::Format_RGB888;
    }
}

std::uint8_t TPDFErstellung::SetzePixelPerInch(int Wert, int VorgangsIndex)
{
    if (Wert < 1)
        return 254;
    if (TAufloesungFarbtiefe *r = pdfRecord(*this, VorgangsIndex))
        r->PixelPerInch = Wert;
    return 0;
}

std::uint8_t TPDFErstellung::SetzeIndexFarbtiefe(int Wert, int VorgangsIndex)
{
    if (Wert < 1 || Wert > 255)
        return 254;
    if (TAufloesungFarbtiefe *r = pdfRecord(*this, VorgangsIndex))
        r->IndexFarbtiefe = std::uint8_t(Wert);
    return 0;
}

std::uint8_t TPDFErstellung::SetzeGewaehlteSchriftarten(const QStringList *AktuelleListe)
{
    if (!AktuelleListe)
        return 254;
    ListeGewahlteSchriftarten.clear();
    for (const QString &s : *AktuelleListe)
        if (!s.trimmed().isEmpty())
            ListeGewahlteSchriftarten.append(s);
    return 0;
}

std::uint8_t TPDFErstellung::SetzePDFErzeugungsArt(int Wert)
{
    peErzeugungsArt = IntZuPDFErzeugungsArt(Wert);
    return 0;
}

std::uint8_t TPDFErstellung::PDFEinstellungenAusDatenbankHolen(db::FbTransaction *Transaktion)
{
    const QString ordner = settingsFolder();
    const int benutzer = currentuser::id();
    ListeGewahlteSchriftarten.clear();
    peDateiNameDerGewaehltenSchriftarten.clear();
    peSchriftartenFehler.clear();
    // Without a settings folder there is no file: a bare name would land in the working folder.
    if (!ordner.isEmpty()) {
        peDateiNameDerGewaehltenSchriftarten = QDir(ordner).filePath(SchriftartenDateiName(benutzer));
        const QString vorlage = QDir(ordner).filePath(SchriftartenDateiName(VorlagenBenutzer));
        const QString &datei = peDateiNameDerGewaehltenSchriftarten;
        if (QFileInfo::exists(datei)) {
            ListeGewahlteSchriftarten = readFontList(datei);
            if (benutzer != VorlagenBenutzer && blank(ListeGewahlteSchriftarten) && QFileInfo::exists(vorlage)
                && DateiKopieren(vorlage, datei, true))
                ListeGewahlteSchriftarten = readFontList(datei);
        } else if (QFileInfo::exists(vorlage) && DateiKopieren(vorlage, datei, false)) {
            ListeGewahlteSchriftarten = readFontList(datei);
        }
    }
    return describe(*this).load(Transaktion);
}

std::uint8_t TPDFErstellung::PDFEinstellungenInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *w)
{
    peSchriftartenFehler.clear();
    if (!peDateiNameDerGewaehltenSchriftarten.isEmpty()) {
        QSaveFile f(peDateiNameDerGewaehltenSchriftarten);
        bool ok = f.open(QIODevice::WriteOnly);
        for (const QString &s : ListeGewahlteSchriftarten)
            ok = ok && f.write((s + QLatin1Char('\n')).toUtf8()) >= 0;
        if (!(ok && f.commit()))
            peSchriftartenFehler = QStringLiteral("Die gewählten Schriftarten konnten nicht in der Datei \"%1\" gespeichert werden. "
                                                  "Bitte prüfen Sie, ob der Ordner beschreibbar ist.")
                                       .arg(QDir::toNativeSeparators(peDateiNameDerGewaehltenSchriftarten));
    }
    return describe(*this).store(Transaktion, w);
}

// ---- TScannerEinstellungen

std::uint8_t TScannerEinstellungen::SetzeScannerDialogAnzeigen(bool Anzeigen)
{
    seScannerDialogAnzeigen = Anzeigen;
    return 0;
}

std::uint8_t TScannerEinstellungen::SetzeDokumentInvertieren(bool Invertieren)
{
    seDokumentInvertieren = Invertieren;
    return 0;
}

std::uint8_t TScannerEinstellungen::SetzeAufloesung(int AktuelleAufloesung, std::uint8_t WerteIndex)
{
    if (AktuelleAufloesung < 1)
        return 254;
    if (WerteIndex == 0)
        seStandardAufloesungHoehe = AktuelleAufloesung;
    else if (WerteIndex == 1)
        seStandardAufloesungBreite = AktuelleAufloesung;
    return 0;
}

std::uint8_t TScannerEinstellungen::SetzeFarbtiefe(int AktuellerIndexFarbtiefe)
{
    if (AktuellerIndexFarbtiefe < 0 || AktuellerIndexFarbtiefe > 255)
        return 254;
    seIndexFarbtiefe = std::uint8_t(AktuellerIndexFarbtiefe);
    return 0;
}

std::uint8_t TScannerEinstellungen::SetzeStandardGrafikFormat(const QString &AktuellesGrafikFormat)
{
    if (AktuellesGrafikFormat.trimmed().isEmpty())
        return 254;
    seStandardGrafikFormat = AktuellesGrafikFormat;
    seStandardGrafikFormatFilterIndex = graphicFilterIndex(seStandardGrafikFormat);
    return 0;
}

std::uint8_t TScannerEinstellungen::ScannerEinstellungenAusDatenbankHolen(db::FbTransaction *Transaktion)
{
    describe(*this).load(Transaktion);
    seStandardGrafikFormatFilterIndex = graphicFilterIndex(seStandardGrafikFormat);
    return 0;
}

std::uint8_t TScannerEinstellungen::ScannerEinstellungenInDatenbankSpeichern(db::FbTransaction *Transaktion,
                                                                             TDatenSchreiber *w)
{
    return describe(*this).store(Transaktion, w);
}

// ---- the one-flag sections

namespace {
SettingsRows oneFlag(int number, const char *label, bool &field, bool defaultValue)
{
    SettingsRows rows(SettingsTable::Local);
    rows.flag(number, label, field, defaultValue);
    return rows;
}
} // namespace

std::uint8_t TProformaRechnungsDruck::ProformaRechnungsEinstellungenAusDatenbankHolen(db::FbTransaction *t)
{
    return oneFlag(80, "Proforma-Rechungsdruck aktiv", prdAktiviert, false).load(t);
}

std::uint8_t TProformaRechnungsDruck::ProformaRechnungsEinstellungenInDatenbankSpeichern(db::FbTransaction *t,
                                                                                        TDatenSchreiber *w)
{
    return oneFlag(80, "Proforma-Rechungsdruck aktiv", prdAktiviert, false).store(t, w);
}

std::uint8_t TProformaGutschriftenDruck::ProformaGutschriftenEinstellungenAusDatenbankHolen(db::FbTransaction *t)
{
    return oneFlag(85, "Proforma-Gutschriftendruck aktiv", pgdAktiviert, false).load(t);
}

std::uint8_t TProformaGutschriftenDruck::ProformaGutschriftenEinstellungenInDatenbankSpeichern(db::FbTransaction *t,
                                                                                              TDatenSchreiber *w)
{
    return oneFlag(85, "Proforma-Gutschriftendruck aktiv", pgdAktiviert, false).store(t, w);
}

std::uint8_t TSmartFokus::SmartFokusEinstellungenAusDatenbankHolen(db::FbTransaction *t)
{
    return oneFlag(86, "Smartfocus aktiv", sfAktiviert, true).load(t);
}

std::uint8_t TSmartFokus::SmartFokusEinstellungenInDatenbankSpeichern(db::FbTransaction *t, TDatenSchreiber *w)
{
    return oneFlag(86, "Smartfocus aktiv", sfAktiviert, true).store(t, w);
}

} // namespace ferolt::configuration
