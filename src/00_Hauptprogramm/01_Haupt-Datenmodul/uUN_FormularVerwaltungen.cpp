/*
 * Holds two registers of windows, one for the focus marking and one for the stored form state, and
 * fits windows and frames to the user's preferred font. In both registers the entry registered
 * last is the current one, and removing it makes the one before it current again. The focus part
 * also follows the application's state changes and repaints the current entry while drawing is on.
 * Scaling first settles whether it is allowed, from the font sizes, an INI value or a question;
 * later calls put a window back to the base font, ask whether it can scale and then hand it the
 * user's font.
 */
#include "uUN_FormularVerwaltungen.h"

#include "FormFocusFerolt.h"
#include "uUN_DPIAwareness.h"
#include "uUN_INIundRegistry.h"
#include "uUN_Standardmeldungen.h"

#include "platform/ui/FormBase.h"

#include <QGuiApplication>
#include <QWidget>

// ---- focus drawing

TFokusVerwaltung::TFokusVerwaltung()
{
    // A console run has no window application to follow.
    if (!qGuiApp)
        return;
    // The connection ends with this object, its context. A manager made before the application
    // object gets no notifications later either, as the connection is tried just here.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            applicationActivated();
        else if (state == Qt::ApplicationInactive)
            applicationDeactivated();
        else if (state == Qt::ApplicationHidden)
            applicationMinimized();
    });
}

TFokusVerwaltung::~TFokusVerwaltung()
{
    // Drawing goes off first, so a state change arriving while the entries are destroyed paints
    // nothing.
    FokusZeichnenDeaktivieren();
    fvFormFokusListe.clear();
}

TFormFocusFerolt *TFokusVerwaltung::AktuellerFormFokus() const
{
    return fvFormFokusListe.empty() ? nullptr : fvFormFokusListe.back().get();
}

void TFokusVerwaltung::FokusZeichnenAktivieren() { m_drawing = true; }
void TFokusVerwaltung::FokusZeichnenDeaktivieren() { m_drawing = false; }

void TFokusVerwaltung::applicationActivated()
{
    if (m_drawing)
        if (TFormFocusFerolt *f = AktuellerFormFokus())
            f->Paint(true);
}

void TFokusVerwaltung::applicationDeactivated()
{
    if (m_drawing)
        if (TFormFocusFerolt *f = AktuellerFormFokus())
            f->Paint(false);
}

// Activation alone does not resume drawing afterwards: the flag stays off until
// FokusZeichnenAktivieren is called.
void TFokusVerwaltung::applicationMinimized() { FokusZeichnenDeaktivieren(); }

int TFokusVerwaltung::FormRegistrieren(QWidget *aktuelleForm)
{
    if (!aktuelleForm)
        return 0;
    // A second registration changes nothing, not even the order, so it does not make an older form
    // current.
    for (const auto &f : fvFormFokusListe)
        if (f->Parent() == aktuelleForm)
            return 0;
    // The previous form loses its marking before the new entry becomes the last one, as
    // AktuellerFormFokus would no longer find it afterwards.
    if (TFormFocusFerolt *current = AktuellerFormFokus())
        current->Paint(false);
    fvFormFokusListe.push_back(std::make_unique<TFormFocusFerolt>(aktuelleForm));
    fvFormFokusListe.back()->fftSetActive(true);
    // The first entry also yields 0, so the result does not tell it from a rejected call.
    return int(fvFormFokusListe.size()) - 1;
}

void TFokusVerwaltung::FormDeregistrieren(QWidget *aktuelleForm)
{
    if (!aktuelleForm)
        return;
    for (auto it = fvFormFokusListe.begin(); it != fvFormFokusListe.end(); ++it)
        if ((*it)->Parent() == aktuelleForm) {
            (*it)->fftSetActive(false);
            // Later entries move down: with A, B, C at 0, 1, 2, removing B puts C at 1. An index
            // returned earlier therefore holds only until an entry before it goes.
            fvFormFokusListe.erase(it);
            break;
        }
    if (TFormFocusFerolt *current = AktuellerFormFokus())
        current->Paint(true);
}

// ---- form states

TFormStatusVerwaltung::TFormStatusVerwaltung() = default;
TFormStatusVerwaltung::~TFormStatusVerwaltung() = default;

TFormStatusFerolt *TFormStatusVerwaltung::AktuellerFormStatus() const
{
    return fsvFormStatusListe.empty() ? nullptr : fsvFormStatusListe.back().get();
}

TFormStatusFerolt *TFormStatusVerwaltung::formStatus(const QWidget *form) const
{
    for (const auto &s : fsvFormStatusListe)
        if (s->Parent() == form)
            return s.get();
    return nullptr;
}

int TFormStatusVerwaltung::FormRegistrieren(QWidget *aktuelleForm, TFormStatusVerwaltungsVariante variante)
{
    // A form already registered keeps its entry and the variant it was first given.
    if (!aktuelleForm || formStatus(aktuelleForm))
        return 0;
    fsvFormStatusListe.push_back(std::make_unique<TFormStatusFerolt>(aktuelleForm, variante));
    return int(fsvFormStatusListe.size()) - 1;
}

void TFormStatusVerwaltung::FormDeregistrieren(QWidget *aktuelleForm)
{
    for (auto it = fsvFormStatusListe.begin(); it != fsvFormStatusListe.end(); ++it)
        if ((*it)->Parent() == aktuelleForm) {
            (*it)->FormStatusSpeichern();
            // Erasing destroys the state object, so it has to be stored before this.
            fsvFormStatusListe.erase(it);
            return;
        }
}

// ---- control scaling

namespace {
// A form is a window; a frame is never one, even while it has no parent yet.
bool isForm(const QWidget *w) { return w->isWindow() && !qobject_cast<const ferolt::ui::FeroltFrame *>(w); }

// Starts at the widget itself, so a form yields itself; null in, or a chain without a form, gives
// null.
QWidget *formOf(QWidget *w)
{
    while (w && !isForm(w))
        w = w->parentWidget();
    return w;
}
} // namespace

TControlSkalierungsVerwaltung::TControlSkalierungsVerwaltung(const QString &iniDatei)
    : csvControlSkalierung(std::make_unique<TFormSkalierung>())
    , csvBenutzerFont(TFormSkalierung::GetUserPreferredFont())
    , m_iniDatei(iniDatei)
    , m_read(IniWertLesen)
    , m_write(IniWertSchreiben)
{
    csvBasisAnwedungsFont.setFamily(QStringLiteral("Arial"));
    setFontHeight(csvBasisAnwedungsFont, -12);
}

// Defined here because the header merely forward-declares TFormSkalierung, and unique_ptr needs
// the complete type to delete it.
TControlSkalierungsVerwaltung::~TControlSkalierungsVerwaltung() = default;

// An empty function is allowed: the later calls test for it and then skip reading or writing.
void TControlSkalierungsVerwaltung::setIniAccess(IniReader reader, IniWriter writer)
{
    m_read = std::move(reader);
    m_write = std::move(writer);
}

void TControlSkalierungsVerwaltung::SkalierungsverfuegbarkeitErmitteln()
{
    const QString section = QStringLiteral("System Configuration");
    const QString key = QStringLiteral("Scaling");
    const QString value = m_read && !m_iniDatei.isEmpty() ? m_read(m_iniDatei, section, key).trimmed() : QString();
    // Compares sizes without their sign: heights of -15 and -12 count as 15 > 12, so larger is
    // true.
    const bool larger = qAbs(fontHeight(csvBenutzerFont)) > qAbs(fontHeight(csvBasisAnwedungsFont));
    if (value == QLatin1String("0")) {
        csvSkalierungErlaubt = false;
    } else if (value == QLatin1String("1")) {
        // A stored yes still needs a larger user font; the INI value stays as it is when the font
        // is not larger.
        csvSkalierungErlaubt = larger;
    } else if (larger) {
        const bool yes = FrageJaNein(QStringLiteral("Laut Anzeigeeinstellungen Ihres Systems sollen Texte und andere Fensterelemente skaliert werden, um auf Monitoren mit hoher Auflösung bzw. bei Sehschwäche größer dargestellt zu werden.\r\n\r\nSoll Ferolt diese Einstellungen berücksichtigen und seine Formulare nach Möglichkeit ebenfalls skalieren?"))
            == ferolt::ui::ButtonYes;
        // The stored answer spares the question next time. Without a file or writer it is put
        // again on each call while the user's font is larger.
        if (m_write && !m_iniDatei.isEmpty())
            m_write(m_iniDatei, section, key, yes ? QStringLiteral("1") : QStringLiteral("0"));
        csvSkalierungErlaubt = yes;
    } else {
        csvSkalierungErlaubt = false;
    }
    // The scaler gets the same decision, so this must run before windows are scaled.
    csvControlSkalierung->setScalingAllowed(csvSkalierungErlaubt);
}

// Changes family and height alone; bold, italic and the like stay as the widget has them.
void TControlSkalierungsVerwaltung::giveBaseFont(QWidget *w) const
{
    QFont f = w->font();
    f.setFamily(csvBasisAnwedungsFont.family());
    setFontHeight(f, fontHeight(csvBasisAnwedungsFont));
    w->setFont(f);
}

// Not a mere query: the form is put back to the base font first, so the answer does not depend on
// a font set earlier.
bool TControlSkalierungsVerwaltung::IstFormularSkalierbar(QWidget *aktuellesFormular)
{
    if (!aktuellesFormular)
        return false;
    giveBaseFont(aktuellesFormular);
    return csvControlSkalierung->IsFormScalable(aktuellesFormular, csvBenutzerFont);
}

bool TControlSkalierungsVerwaltung::IstParentFormularDesWinControlsSkalierbar(QWidget *aktuellesControl)
{
    QWidget *w = formOf(aktuellesControl);
    return w ? IstFormularSkalierbar(w) : false;
}

namespace {
void afterScaling(QWidget *w)
{
    // The interface is no QObject type, hence dynamic_cast; widgets without it are passed over.
    if (auto *after = dynamic_cast<IComponentAfterScaling *>(w))
        after->AfterScaling();
}
} // namespace

void TControlSkalierungsVerwaltung::SkaliereControl(QWidget *aktuellesControl)
{
    if (!aktuellesControl)
        return;
    giveBaseFont(aktuellesControl);
    const QString name = csvBenutzerFont.family();
    const int height = fontHeight(csvBenutzerFont);
    if (isForm(aktuellesControl)) {
        if (IstFormularSkalierbar(aktuellesControl)) {
            csvControlSkalierung->StandardizeFormFont(aktuellesControl, name, height);
            afterScaling(aktuellesControl);
        }
        return;
    }
    // A frame: scaled only when it sits in a window that may scale.
    QWidget *form = formOf(aktuellesControl->parentWidget());
    // A frame without a parent yet finds no form and keeps the base font set above.
    if (form && IstFormularSkalierbar(form)) {
        csvControlSkalierung->StandardizeFrameFont(aktuellesControl, name, height);
        afterScaling(aktuellesControl);
    }
}

void TControlSkalierungsVerwaltung::SkaliereStyleControllerFont(QObject *aktuelleKomponente)
{
    // Takes components that are not widgets; this one is given the size in points, the repository
    // below the font height.
    if (aktuelleKomponente && !aktuelleKomponente->isWidgetType())
        csvControlSkalierung->StandardizeStyleControllerFont(aktuelleKomponente, csvBenutzerFont.family(),
                                                             csvBenutzerFont.pointSize());
}

void TControlSkalierungsVerwaltung::SkaliereStyleRepositoryFont(QObject *aktuelleKomponente)
{
    if (aktuelleKomponente && !aktuelleKomponente->isWidgetType())
        csvControlSkalierung->StandardizeStyleRepositoryFont(aktuelleKomponente, csvBenutzerFont.family(),
                                                             fontHeight(csvBenutzerFont));
}

int TControlSkalierungsVerwaltung::VerrechneWertMitDemSkalierungsfaktor(int wert, bool zielFormularIstSkalierbar) const
{
    const double f = Faktor();
    // The factor divides and the fraction is cut off: 100 with a factor of 1.5 gives 66. A factor
    // of 0 leaves the value unchanged, since the quotient would not fit an int.
    if (zielFormularIstSkalierbar && f != 0)
        return int(wert / f);
    return wert;
}

double TControlSkalierungsVerwaltung::Faktor() const { return csvControlSkalierung->ScaleFactor(); }
QString TControlSkalierungsVerwaltung::SchriftartName() const { return csvControlSkalierung->FontName(); }
int TControlSkalierungsVerwaltung::SchriftartGroesse() const { return csvControlSkalierung->FontSize(); }
