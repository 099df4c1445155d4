#include "uUN_BenutzerrechteAbgleich.h"

#include "uUN_Benutzer.h"
#include "uUN_Benutzerrechte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GeloeschterBenutzer.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbEvents.h"
#include "platform/db/FbQuery.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>

#include <exception>

TBenutzerrechteAbgleich::TBenutzerrechteAbgleich(db::FbConnection &verbindung, std::function<void()> Abgeglichen,
                                                 std::function<void()> Geloescht)
    : m_events(std::make_unique<db::FbEvents>(verbindung)), m_abgeglichen(std::move(Abgeglichen)),
      m_geloescht(std::move(Geloescht))
{
    BenutzerAlsGeloeschtMarkieren(false);
    m_events->setNames({QString::fromLatin1(EventName())});
    // Events of a detached attachment would never come; the next logon listens anew.
    connect(&verbindung, &db::FbConnection::disconnected, this, [this] { m_events->unregisterEvents(); });
    connect(m_events.get(), &db::FbEvents::eventReceived, this, [this](const QString &, int) {
        const bool da = Abgleichen();
        if (m_abgeglichen)
            m_abgeglichen();
        if (!da && m_geloescht && !m_wartetAufEingabe) {
            m_wartetAufEingabe = true;
            qApp->installEventFilter(this);
        }
    });
    try {
        if (verbindung.isConnected())
            m_events->registerEvents();
    } catch (const std::exception &) {
        // Without events the rights stay as read at the logon, as before.
    }
}

// The logon it followed has ended.
TBenutzerrechteAbgleich::~TBenutzerrechteAbgleich() { BenutzerAlsGeloeschtMarkieren(false); }

const char *TBenutzerrechteAbgleich::EventName() { return "SUP_GRANTED_USERRIGHTS"; }

bool TBenutzerrechteAbgleich::Abgleichen()
{
    TGlobal *g = Global();
    TBenutzer *b = g ? g->glBenutzer.get() : nullptr;
    if (!b || !b->bnRechte || b->bnID == BenutzerIDSuperuser)
        return true;
    const companycontext::CompanyDatabase c = companycontext::active(nullptr);
    if (!c)
        return true;
    try {
        db::FbQuery q(c.connection, c.transaction);
        q.setReadOnly(true);
        q.sql() << QStringLiteral("select U.USERGROUPID, U.HIDDEN, G.LABEL from BAS_USERS U")
                << QStringLiteral("left join SUP_USER_GROUPS G on (G.ID = U.USERGROUPID) where U.ID = :ID");
        q.param(QStringLiteral("ID")).setInteger(b->bnID);
        q.open();
        // A user deleted ("Löschen" hides him in the unassigned group) or no longer there keeps
        // no rights; only the built-in users may be hidden and still work.
        if (q.eof() || (b->bnID > 0 && q.fieldByIndex(1).asInteger() == -1)) {
            b->bnRechte->RechteZuruecksetzen();
            BenutzerAlsGeloeschtMarkieren(true);
            return false;
        }
        const int gruppe = q.fieldByIndex(0).asInteger();
        b->bnGruppenName = q.fieldByIndex(2).asString();
        q.close();
        b->bnGruppenID = gruppe;
        b->bnRechte->HoleRechte(gruppe);
    } catch (const std::exception &) {
        // A lost attachment is said by the next action that reads the company.
    }
    return true;
}

bool TBenutzerrechteAbgleich::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type art = event->type();
    // A shortcut (F10 "Speichern" of an active window) fires before any key press reaches here:
    // taken over, the key comes as a key press and is told like any other.
    if (!m_meldet && art == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (m_meldet || (art != QEvent::KeyPress && art != QEvent::MouseButtonPress && art != QEvent::MouseButtonDblClick))
        return QObject::eventFilter(watched, event);
    // Told once per input; logging off may still be refused in an editor's question, so the
    // next input tells again.
    // The logoff it leads to ends this listener.
    const QPointer<TBenutzerrechteAbgleich> selbst(this);
    const std::function<void()> melden = m_geloescht;
    m_meldet = true;
    melden();
    if (selbst)
        m_meldet = false;
    return true;
}
