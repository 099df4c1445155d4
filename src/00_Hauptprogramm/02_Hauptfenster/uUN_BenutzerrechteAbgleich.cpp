#include "uUN_BenutzerrechteAbgleich.h"

#include "uUN_Benutzer.h"
#include "uUN_Benutzerrechte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbEvents.h"
#include "platform/db/FbQuery.h"

#include <exception>

TBenutzerrechteAbgleich::TBenutzerrechteAbgleich(db::FbConnection &verbindung)
    : m_events(std::make_unique<db::FbEvents>(verbindung))
{
    m_events->setNames({QString::fromLatin1(EventName())});
    // Events of a detached attachment would never come; the next logon listens anew.
    connect(&verbindung, &db::FbConnection::disconnected, this, [this] { m_events->unregisterEvents(); });
    connect(m_events.get(), &db::FbEvents::eventReceived, this, [](const QString &, int) { Abgleichen(); });
    try {
        if (verbindung.isConnected())
            m_events->registerEvents();
    } catch (const std::exception &) {
        // Without events the rights stay as read at the logon, as before.
    }
}

TBenutzerrechteAbgleich::~TBenutzerrechteAbgleich() = default;

const char *TBenutzerrechteAbgleich::EventName() { return "SUP_GRANTED_USERRIGHTS"; }

void TBenutzerrechteAbgleich::Abgleichen()
{
    TGlobal *g = Global();
    TBenutzer *b = g ? g->glBenutzer.get() : nullptr;
    if (!b || !b->bnRechte || b->bnID == BenutzerIDSuperuser)
        return;
    const companycontext::CompanyDatabase c = companycontext::active(nullptr);
    if (!c)
        return;
    try {
        db::FbQuery q(c.connection, c.transaction);
        q.setReadOnly(true);
        q.sql() << QStringLiteral("select USERGROUPID from BAS_USERS where ID = :ID");
        q.param(QStringLiteral("ID")).setInteger(b->bnID);
        q.open();
        // A user no longer there keeps only the rights every user has.
        if (q.eof()) {
            b->bnRechte->RechteZuruecksetzen();
            return;
        }
        const int gruppe = q.fieldByIndex(0).asInteger();
        q.close();
        b->bnGruppenID = gruppe;
        b->bnRechte->HoleRechte(gruppe);
    } catch (const std::exception &) {
        // A lost attachment is said by the next action that reads the company.
    }
}
