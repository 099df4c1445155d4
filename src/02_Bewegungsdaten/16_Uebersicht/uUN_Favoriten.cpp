/*
 * Keeps the favourites of the user at work: reads them from a file per user, shows them in a list
 * widget, takes them back from it and resolves a favourite to an area or an action. A favourite is
 * stored by its caption, and that caption is also the key into the two tables below, so rewording
 * one there orphans the entries already saved. The index found for a caption is either a work area
 * or the number of an action; actions run through handlers that other code registers at run time.
 * Loading and saving work on fvListeFavoriten in memory, so changes taken from a widget last only
 * once they are saved.
 */
#include "uUN_Favoriten.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStorageFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QStyle>
#include <QtDebug>
#include <map>

namespace {

// The bracketed form of abschnitt(0), a section that is written even for an empty list. Both
// spellings have to change together.
const QString kKopf = QStringLiteral("[Eintrag 0]");

QString abschnitt(int i) { return QStringLiteral("Eintrag %1").arg(i); }

// Only the letters a to z are folded, as the captions were always compared.
QString grossAZ(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return r;
}

// Umlauts must agree in case: "kunden - übersicht" equals "Kunden - Übersicht" only if the "Ü" is
// a capital in both, while "KUNDEN" and "Kunden" are equal.
bool gleich(const QString &a, const QString &b) { return grossAZ(a) == grossAZ(b); }

struct Bereich
{
    const char *Bezeichnung;
    int Index;
};

// Read in both directions, caption to index and index to caption, and the first match wins. An
// index or caption entered twice would hide the later row.
const Bereich kBereiche[] = {
    {"Kunden - Übersicht", iabKunden},
    {"Lieferanten - Übersicht", iabLieferanten},
    {"Interessenten - Übersicht", iabInteressenten},
    {"Allgemeine Kontakte - Übersicht", iabAllgemeineKontakte},
    {"Ansprechpartner - Übersicht", iabAnsprechpartner},
    {"Produkte - Übersicht", iabProdukte},
    {"Firmenübersicht", iabUebersischt},
    {"Kalender - Übersicht", iabKalender},
    {"Drucklayoutwerkstatt - Übersicht", iabDruckLayoutWerkstatt},
    {"Dokumentenverwaltung - Übersicht", iabDokumentenVerwaltung},
    {"Briefe - Übersicht", iabBriefe},
    {"Preisanfragen - Übersicht", iabPreisanfragen},
    {"Bestellungen - Übersicht", iabBestellungen},
    {"Bestellvorschläge - Übersicht", iabBestellvorschlaege},
    {"Angebote - Übersicht", iabAngebote},
    {"Aufträge - Übersicht", iabAuftraege},
    {"Rechnungen - Übersicht", iabRechnungen},
    {"Gutschriften - Übersicht", iabGutschriften},
    {"Mahnungen - Übersicht", iabMahnungen},
    {"Zahlungen - Übersicht", iabZahlungen},
    {"Kundenkonto - Übersicht", iabKontaktKontoStatus},
    {"Inventuren - Übersicht", iabInventuren},
    {"Warenbuchungen - Übersicht", iabWarenbuchungen},
    {"Bestand - Übersicht", iabBestandsuebersicht},
    {"Datensicherungsvorlagen - Übersicht", iabDatensicherungsVorlagen},
    {"Umsatz", iabAuswertungenUmsatz},
    {"Offene Posten", iabAuswertungenOffenePosten},
    {"Auftragseingang", iabAuswertungenAuftragseingang},
    {"Gekaufte Produkte der Kunden", iabGekaufteProdukteDerKunden},
    {"Gelieferte Produkte der Lieferanten", iabGelieferteProdukteDerLieferanten},
    {"Rohertrag", iabAuswertungenRohertrag},
    {"Lieferscheine - Übersicht", iabLieferscheine},
};

struct Aktion
{
    const char *Bezeichnung;
    int Index;
    // A pointer to member, so the table names the right while its value is read from the current
    // user's rights at the moment of the call.
    TBenutzerrecht TBenutzerrechte::*Recht;
};

// The numbers join three places: this table, the handlers registered under them and the result of
// HoleIndexDerAuszufuehrendenAktion. That result carries area indexes too, so a new number must
// not equal an iab value.
const Aktion kAktionen[] = {
    {"Kunden - Neu", 1000, &TBenutzerrechte::xKunden_Neu},
    {"Lieferanten - Neu", 1001, &TBenutzerrechte::xLieferanten_Neu},
    {"Produkte - Neu", 1004, &TBenutzerrechte::xProdukte_Neu},
    {"Briefe - Neu", 1100, &TBenutzerrechte::xBriefe_Neu},
    {"Angebote - Neu", 1200, &TBenutzerrechte::xAngebote_Neu},
    {"Aufträge - Neu", 1201, &TBenutzerrechte::xAuftraege_Neu},
    {"Lieferscheine - Neu", 1202, &TBenutzerrechte::xLieferscheine_Neu},
    {"Rechnungen - Neu", 1300, &TBenutzerrechte::xRechnungen_Neu},
    {"Gutschriften - Neu", 1301, &TBenutzerrechte::xGutschriften_Neu},
    {"Mahnungen - Neu", 1302, &TBenutzerrechte::xMahnungen_Neu},
    {"Zahlungen - Neu", 1303, &TBenutzerrechte::xZahlungen_Neu},
    {"Datensicherung erstellen", 1400, &TBenutzerrechte::xSonstiges_DatensicherungDurchfuehren},
    {"Daten wiederherstellen", 1401, &TBenutzerrechte::xSonstiges_DatenwiederherstellungDurchfuehren},
    {"Preisanfragen - Neu", 1500, &TBenutzerrechte::xPreisanfragen_Neu},
    {"Bestellungen - Neu", 1501, &TBenutzerrechte::xBestellungen_Neu},
    {"Inventur - Neu", 1600, &TBenutzerrechte::xInventuren_Neu},
};

std::map<int, FavoritAktion> &aktionen()
{
    // Built on first use, so a handler can be registered even during static initialisation,
    // whatever the order of the source files.
    static std::map<int, FavoritAktion> a;
    return a;
}

} // namespace

// Separators are recognised by comparing the whole text. With another length, those in saved files
// would count as ordinary names, and loading would keep only the first of them.
const QString &FavoritenTrennlinie()
{
    static const QString linie(116, QLatin1Char('-'));
    return linie;
}

// A second registration for the same index replaces the first. An empty function is accepted and
// later treated like no handler.
void FavoritAktionRegistrieren(int index, FavoritAktion aktion) { aktionen()[index] = std::move(aktion); }
void FavoritAktionenEntfernen() { aktionen().clear(); }

QIcon FavoritenBild(int index)
{
    // Pictures of the desktop's icon theme by their freedesktop names; Qt's own where the theme
    // has none, so every favourite shows one.
    struct Bild
    {
        int Index;
        const char *Name;
        QStyle::StandardPixmap Ersatz;
    };
    static const Bild bilder[] = {
        {1, "x-office-address-book", QStyle::SP_DirHomeIcon},     {2, "system-users", QStyle::SP_DirHomeIcon},
        {5, "package-x-generic", QStyle::SP_DriveFDIcon},          {6, "mail-message", QStyle::SP_FileDialogDetailedView},
        {7, "go-home", QStyle::SP_DesktopIcon},                    {8, "x-office-calendar", QStyle::SP_FileDialogInfoView},
        {9, "document-properties", QStyle::SP_FileIcon},           {10, "document-open", QStyle::SP_FileIcon},
        {11, "mail-send", QStyle::SP_FileIcon},                    {12, "x-office-document", QStyle::SP_FileIcon},
        {13, "dialog-warning", QStyle::SP_MessageBoxWarning},      {15, "emblem-money", QStyle::SP_DriveHDIcon},
        {16, "edit-undo", QStyle::SP_FileIcon},                    {17, "folder-documents", QStyle::SP_DirIcon},
        {19, "document-save", QStyle::SP_DialogSaveButton},        {20, "document-print", QStyle::SP_FileDialogContentsView},
        {21, "contact-new", QStyle::SP_FileDialogNewFolder},       {22, "contact-new", QStyle::SP_FileDialogNewFolder},
        {23, "accessories-calculator", QStyle::SP_DriveHDIcon},    {25, "list-add", QStyle::SP_FileDialogNewFolder},
        {27, "document-new", QStyle::SP_FileDialogNewFolder},      {28, "document-new", QStyle::SP_FileDialogNewFolder},
        {29, "document-new", QStyle::SP_FileDialogNewFolder},      {30, "document-new", QStyle::SP_FileDialogNewFolder},
        {31, "document-new", QStyle::SP_FileDialogNewFolder},      {33, "document-new", QStyle::SP_FileDialogNewFolder},
        {34, "document-new", QStyle::SP_FileDialogNewFolder},      {35, "document-save-as", QStyle::SP_DialogSaveButton},
        {36, "document-revert", QStyle::SP_BrowserReload},         {37, "avatar-default", QStyle::SP_DirHomeIcon},
        {38, "office-chart-line", QStyle::SP_FileDialogInfoView},  {39, "view-list-details", QStyle::SP_FileDialogListView},
        {40, "mail-message-new", QStyle::SP_FileDialogNewFolder},  {42, "view-list-text", QStyle::SP_FileDialogListView},
        {43, "view-list-text", QStyle::SP_FileDialogListView},     {44, "office-chart-bar", QStyle::SP_FileDialogInfoView},
        {45, "mail-forward", QStyle::SP_ArrowForward},             {46, "mail-send-receive", QStyle::SP_ArrowForward},
        {47, "document-new", QStyle::SP_FileDialogNewFolder},      {48, "document-new", QStyle::SP_FileDialogNewFolder},
        {49, "view-refresh", QStyle::SP_BrowserReload},            {50, "edit-find", QStyle::SP_FileDialogContentsView},
        {51, "view-sort-ascending", QStyle::SP_ArrowUp},           {52, "drive-harddisk", QStyle::SP_DriveHDIcon},
        {53, "document-new", QStyle::SP_FileDialogNewFolder},
    };
    for (const Bild &b : bilder)
        if (b.Index == index) {
            const QIcon thema = QIcon::fromTheme(QLatin1String(b.Name));
            if (!thema.isNull())
                return thema;
            // QStyle pictures need an application style; without one the icon stays empty.
            return QApplication::style() ? QApplication::style()->standardIcon(b.Ersatz) : QIcon();
        }
    // An index without a row, such as the -1 kept for a favourite without a picture, gives a null
    // icon.
    return QIcon();
}

// An empty result means there is no settings path or no user yet; loading and saving both test for
// it before touching the disk.
QString TFavoriten::DateiName()
{
    TGlobal *g = Global();
    if (!g || !g->glPfade || !g->glBenutzer.get() || g->glPfade->pfSettings.isEmpty())
        return QString();
    // The name is appended as it stands, so pfSettings has to end with a path separator.
    return g->glPfade->pfSettings + QStringLiteral("Favorites.") + formstorage::userSuffix(int(g->glBenutzer->bnID));
}

bool TFavoriten::FavoritBereitsVorhanden(const QString &bezeichnung) const
{
    // Separators may occur any number of times, so they never count as present. Blank names don't
    // either, which is why the loader tests for them itself.
    if (bezeichnung.trimmed().isEmpty() || bezeichnung == FavoritenTrennlinie())
        return false;
    for (const TFavoritenItem &f : fvListeFavoriten)
        if (gleich(f.Name, bezeichnung))
            return true;
    return false;
}

int TFavoriten::HoleFavoritenAusDatei()
{
    const QString datei = DateiName();
    if (datei.isEmpty() || !QFile::exists(datei)) {
        // Emptied here too, or the favourites of a previous user would stay in the shared object.
        fvListeFavoriten.clear();
        return 254;
    }
    // Deciphered in memory only; a plain file (an older one) is enciphered after reading.
    SettingsText text;
    bool warKlar = false;
    formstorage::load(datei, kKopf, text, &warKlar);
    fvListeFavoriten.clear();
    const QStringList abschnitte = text.sections();
    // The list takes the order of the sections; Position is read along but does not sort.
    for (int i = 0; i < abschnitte.size(); ++i) {
        TFavoritenItem f;
        f.Name = text.value(abschnitte[i], QStringLiteral("Name"));
        f.ImageIndex = text.intValue(abschnitte[i], QStringLiteral("ImageIndex"), -1);
        f.Position = text.intValue(abschnitte[i], QStringLiteral("Position"), i);
        // Drops the blank entry that stands for an empty list, and repeated captions. If the
        // second of three sections is a repeat, the remaining two keep their stored positions, say
        // 0 and 2.
        if (!f.Name.trimmed().isEmpty() && !FavoritBereitsVorhanden(f.Name))
            fvListeFavoriten.append(f);
    }
    // Writes back the text as it was read, not the filtered list.
    if (warKlar)
        formstorage::save(datei, text);
    return 0;
}

int TFavoriten::SpeichereFavoritenInDatei()
{
    const QString datei = DateiName();
    if (datei.isEmpty())
        return 255;
    SettingsText text;
    if (fvListeFavoriten.isEmpty()) {
        // An empty list is saved as one section with a blank name, replacing the former content;
        // otherwise the removed favourites would return at the next load. The -1 below reports
        // this case, not a failure.
        text.setValue(abschnitt(0), QStringLiteral("Name"), QString());
        formstorage::save(datei, text);
        return -1;
    }
    // Sections are numbered by place in the list, not by Position. The text starts out empty, so
    // going from five entries to three leaves no "Eintrag 3" or "Eintrag 4" behind.
    for (int i = 0; i < fvListeFavoriten.size(); ++i) {
        const TFavoritenItem &f = fvListeFavoriten[i];
        text.setValue(abschnitt(i), QStringLiteral("Name"), f.Name);
        text.setIntValue(abschnitt(i), QStringLiteral("ImageIndex"), f.ImageIndex);
        text.setIntValue(abschnitt(i), QStringLiteral("Position"), f.Position);
    }
    // Written enciphered to a temporary file that replaces the old one: never plain on disk.
    formstorage::save(datei, text);
    return 0;
}

int TFavoriten::FuelleFavoritenIncxListView(QListWidget *liste, TFavoritenAnzeigeOrt ort) const
{
    if (!liste)
        return 254;
    liste->setUpdatesEnabled(false);
    liste->clear();
    for (const TFavoritenItem &f : fvListeFavoriten) {
        // The overview page does not offer a favourite leading to itself.
        if (ort == faoFirmenuebersicht && gleich(f.Name, QStringLiteral("Firmenübersicht")))
            continue;
        if (gleich(f.Name, QStringLiteral("Auftragseingang")))
            continue;
        auto *item = new QListWidgetItem(FavoritenBild(f.ImageIndex), f.Name, liste);
        // The index travels with the item because it cannot be recovered from the icon;
        // UebernehmeFavoritenVoncxListView reads it from the same role.
        item->setData(Qt::UserRole, f.ImageIndex);
    }
    liste->setUpdatesEnabled(true);
    return 0;
}

int TFavoriten::UebernehmeFavoritenVoncxListView(const QListWidget *liste)
{
    if (!liste)
        return 254;
    fvListeFavoriten.clear();
    for (int i = 0; i < liste->count(); ++i) {
        const QListWidgetItem *item = liste->item(i);
        const QVariant bild = item->data(Qt::UserRole);
        // Position becomes the row, so an order changed in the widget is adopted. An item without
        // a stored index gets -1.
        fvListeFavoriten.append({item->text(), bild.isValid() ? bild.toInt() : -1, i});
    }
    return 0;
}

// Areas are searched before actions: "Kunden - Neu" matches no area and yields 1000. A separator
// or an unknown caption yields -1.
int TFavoriten::HoleIndexDerAuszufuehrendenAktion(const QString &bezeichnung)
{
    for (const Bereich &b : kBereiche)
        if (gleich(bezeichnung, QString::fromUtf8(b.Bezeichnung)))
            return b.Index;
    for (const Aktion &a : kAktionen)
        if (gleich(bezeichnung, QString::fromUtf8(a.Bezeichnung)))
            return a.Index;
    return -1;
}

QString TFavoriten::HoleBezeichnungDerAuszufuehrendenAktion(int bereich)
{
    // The cash book has no caption of its own and shares that of the payments.
    if (bereich == iabKassenbuch)
        bereich = iabZahlungen;
    for (const Bereich &b : kBereiche)
        if (b.Index == bereich)
            return QString::fromUtf8(b.Bezeichnung);
    return QString();
}

int TFavoriten::ActionNeuZuIndexAusfuehren(int index)
{
    const Aktion *aktion = nullptr;
    for (const Aktion &a : kAktionen)
        if (a.Index == index)
            aktion = &a;
    if (!aktion) {
        qWarning("Favorit: unbekannte Aktion %d", index);
        return fvaUnbekannt;
    }
    const TBenutzer *b = Global() ? Global()->glBenutzer.get() : nullptr;
    // A missing user or missing rights count as a right not granted. The test comes before the
    // handler lookup, so the message appears even where no handler is registered.
    if (!b || !b->bnRechte || !((*b->bnRechte).*(aktion->Recht)).RechtErteilt) {
        MeldungFehlendeRechte();
        return fvaKeinRecht;
    }
    const auto it = aktionen().find(index);
    // A known action without a handler does nothing and still reports fvaErledigt.
    if (it == aktionen().end() || !it->second)
        return fvaErledigt;
    // The handler's true means that the program has to be restarted.
    return it->second() ? fvaNeustartErforderlich : fvaErledigt;
}

// One object for the whole program. It does not notice a change of user; HoleFavoritenAusDatei has
// to run again, as the file name follows the current user.
TFavoriten &FavoritenDesBenutzers()
{
    static TFavoriten favoriten;
    return favoriten;
}
