#include "KeptEditingFrames.h"

#include "DocumentEditingModule.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"
#include "platform/db/FbConnection.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <array>

namespace ferolt::processing {

namespace {

struct Aufbewahrt
{
    QPointer<QWidget> frame;
    std::unique_ptr<TextVariableHints> hinweise;
};

struct Ablage
{
    std::array<Aufbewahrt, 9> arten;
    // The company the frames were built in; its lists and fields fill them.
    QPointer<TFO_HauptdatenModulDM> dm;
    // The rights the frames were built under: another logon (or any rights read) drops them.
    unsigned long long rechte = 0;
    QMetaObject::Connection ende, weg, getrennt;
};

Ablage &ablage()
{
    // Never destroyed: frames still kept at exit go with the process (their widgets cannot outlive the application).
    static Ablage *a = new Ablage;
    return *a;
}

void verwerfen(Aufbewahrt &a)
{
    delete a.frame.data();
    a.frame = nullptr;
    a.hinweise.reset();
}

bool artGueltig(documents::TVorgangsArt Art) { return Art >= 0 && Art <= 8; }

} // namespace

void aufbewahrteEditingFramesVerwerfen(documents::TVorgangsArt Art)
{
    Ablage &a = ablage();
    if (artGueltig(Art)) {
        verwerfen(a.arten[size_t(Art)]);
        return;
    }
    for (Aufbewahrt &k : a.arten)
        verwerfen(k);
    QObject::disconnect(a.ende);
    QObject::disconnect(a.weg);
    QObject::disconnect(a.getrennt);
    a.dm = nullptr;
}

bool editingFrameAufbewahren(documents::TVorgangsArt Art, QWidget *Frame, std::unique_ptr<TextVariableHints> &Hinweise)
{
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (!artGueltig(Art) || !Frame || !dm || !dm->IB_ConnectionMain.isConnected() || !QCoreApplication::instance())
        return false;
    Ablage &a = ablage();
    if (a.dm != dm) {
        aufbewahrteEditingFramesVerwerfen();
        a.dm = dm;
        a.weg = QObject::connect(dm, &QObject::destroyed, [] { aufbewahrteEditingFramesVerwerfen(); });
        a.getrennt = QObject::connect(&dm->IB_ConnectionMain, &db::FbConnection::disconnected, [] { aufbewahrteEditingFramesVerwerfen(); });
        a.ende = QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { aufbewahrteEditingFramesVerwerfen(); });
    }
    if (a.rechte != TBenutzerrechte::Stand()) {
        for (Aufbewahrt &k : a.arten)
            verwerfen(k);
        a.rechte = TBenutzerrechte::Stand();
    }
    Aufbewahrt &k = a.arten[size_t(Art)];
    if (k.frame)
        return false;
    // Off its window, which hides it. Under a hidden window or page its widgets had their hide
    // events already: it is left marked hidden as the move's own hiding would leave it, without
    // walking them again.
    if (!Frame->isVisible() && !Frame->isHidden()) {
        Frame->setAttribute(Qt::WA_WState_Hidden);
        Frame->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
    }
    Frame->setParent(nullptr);
    k.frame = Frame;
    k.hinweise = std::move(Hinweise);
    return true;
}

KeptEditingFrame aufbewahrtenEditingFrameNehmen(documents::TVorgangsArt Art)
{
    Ablage &a = ablage();
    KeptEditingFrame f;
    if (!artGueltig(Art))
        return f;
    if (a.dm != TFO_HauptdatenModulDM::instance() || a.rechte != TBenutzerrechte::Stand()) {
        aufbewahrteEditingFramesVerwerfen();
        return f;
    }
    Aufbewahrt &k = a.arten[size_t(Art)];
    f.frame = k.frame.data();
    f.hinweise = std::move(k.hinweise);
    k.frame = nullptr;
    return f;
}

} // namespace ferolt::processing
