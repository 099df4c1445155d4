#pragma once

// The three managers that serve every window: focus drawing, form states and control scaling.
// They are classes of their own; the process-wide service object owns one of each.

#include "FormStatusFerolt.h"

#include <QFont>
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class TFormFocusFerolt;
class TFormSkalierung;
class QWidget;

class TFokusVerwaltung : public QObject
{
    Q_OBJECT
public:
    TFokusVerwaltung();
    ~TFokusVerwaltung() override;

    // The index of the new entry; 0 for none or a form already registered.
    int FormRegistrieren(QWidget *aktuelleForm);
    void FormDeregistrieren(QWidget *aktuelleForm);
    void FokusZeichnenAktivieren();
    void FokusZeichnenDeaktivieren();
    bool fokusZeichnenAktiv() const { return m_drawing; }

    TFormFocusFerolt *AktuellerFormFokus() const;
    int count() const { return int(fvFormFokusListe.size()); }

    // The application's notifications (also called by tests).
    void applicationActivated();
    void applicationDeactivated();
    void applicationMinimized();

private:
    std::vector<std::unique_ptr<TFormFocusFerolt>> fvFormFokusListe;
    bool m_drawing = false;
};

class TFormStatusVerwaltung
{
public:
    TFormStatusVerwaltung();
    ~TFormStatusVerwaltung();

    int FormRegistrieren(QWidget *aktuelleForm, TFormStatusVerwaltungsVariante variante = fsvvJvFormStorage);
    // Stores the form's state and forgets it.
    void FormDeregistrieren(QWidget *aktuelleForm);
    TFormStatusFerolt *AktuellerFormStatus() const;
    TFormStatusFerolt *formStatus(const QWidget *form) const;
    int count() const { return int(fsvFormStatusListe.size()); }

private:
    std::vector<std::unique_ptr<TFormStatusFerolt>> fsvFormStatusListe;
};

class TControlSkalierungsVerwaltung
{
public:
    // Reads and writes one INI value: (file, section, key) and (file, section, key, value).
    using IniReader = std::function<QString(const QString &, const QString &, const QString &)>;
    using IniWriter = std::function<bool(const QString &, const QString &, const QString &, const QString &)>;

    // iniDatei: the program's Ferolt.ini (pfINIDatei + "Ferolt.ini"); without it nothing is read
    // or written and scaling stays undecided.
    explicit TControlSkalierungsVerwaltung(const QString &iniDatei = QString());
    ~TControlSkalierungsVerwaltung();

    void setIniAccess(IniReader reader, IniWriter writer);
    // The INI file once the installation's folders are known (the main data module at start).
    void setIniDatei(const QString &iniDatei) { m_iniDatei = iniDatei; }

    void SkalierungsverfuegbarkeitErmitteln();
    bool IstFormularSkalierbar(QWidget *aktuellesFormular);
    bool IstParentFormularDesWinControlsSkalierbar(QWidget *aktuellesControl);
    void SkaliereControl(QWidget *aktuellesControl);
    void SkaliereStyleControllerFont(QObject *aktuelleKomponente);
    void SkaliereStyleRepositoryFont(QObject *aktuelleKomponente);
    int VerrechneWertMitDemSkalierungsfaktor(int wert, bool zielFormularIstSkalierbar) const;

    double Faktor() const;
    QString SchriftartName() const;
    int SchriftartGroesse() const;
    bool SkalierungErlaubt() const { return csvSkalierungErlaubt; }
    const QFont &BenutzerFont() const { return csvBenutzerFont; }
    const QFont &BasisAnwendungsFont() const { return csvBasisAnwedungsFont; }
    TFormSkalierung &Skalierung() { return *csvControlSkalierung; }

private:
    void giveBaseFont(QWidget *w) const;

    std::unique_ptr<TFormSkalierung> csvControlSkalierung;
    QFont csvBenutzerFont;
    QFont csvBasisAnwedungsFont;
    bool csvSkalierungErlaubt = false;
    QString m_iniDatei;
    IniReader m_read;
    IniWriter m_write;
};

// A window that wants to adjust itself after it was scaled.
class IComponentAfterScaling
{
public:
    virtual ~IComponentAfterScaling() = default;
    virtual void AfterScaling() = 0;
};
